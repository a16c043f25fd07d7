#pragma once
// Per-frame statistics for players and developers: main-thread CPU time, draw calls, triangles,
// texture uploads and heap allocations of each frame. `--stats FILE` writes one JSON line per frame
// (docs/rendering.md lists the fields); F3 shows the figures on screen. The first record also says
// when each step of the start-up ended.
#include <array>
#include <cstdio>
#include <string>

#include "app/allocation_count.h"

namespace ph {

struct FrameRecord {
    long long frame = 0;  // 1 for the first frame
    double cpuMs = 0.0;   // main-thread CPU time of the frame
    double wallMs = 0.0;  // wall time of the frame, without the wait for the next one
    long long drawCalls = 0;
    long long triangles = 0;
    long long textureUploads = 0;
    AllocationCounts mainThread;  // allocations on the main thread during the frame
    AllocationCounts process;     // ... and on every thread
    long long endNs = 0;          // CLOCK_MONOTONIC when the frame (and its present) ended
};

class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Starts writing records to `path`; false with one line in *error if it cannot be created.
    bool WriteTo(const std::string& path, std::string* error);

    // Notes that the start-up step `step` (a name that lives as long as the program) ended at
    // `endNs` (CLOCK_MONOTONIC; 0: now); the first frame's record lists the steps with their times.
    void MarkStartup(const char* step, long long endNs = 0);
    static long long MonotonicNs();

    // Around one call of the frame function (not the wait that paces the loop).
    void BeginFrame();
    void EndFrame();

    const FrameRecord& last() const { return last_; }
    // The last frame on one short line, for the on-screen overlay: CPU ms, draws, triangles,
    // texture uploads, allocations ours + the libraries'.
    std::string Summary() const;

private:
    std::FILE* file_ = nullptr;
    FrameRecord last_;
    long long frames_ = 0;
    long long cpuStartNs_ = 0, wallStartNs_ = 0;
    long long drawsAtStart_ = 0, trianglesAtStart_ = 0, uploadsAtStart_ = 0;
    AllocationCounts threadAtStart_, processAtStart_;
    struct StartupStep {
        const char* name;
        long long endNs;
    };
    std::array<StartupStep, 8> startup_{};
    std::size_t startupSteps_ = 0;
};

}  // namespace ph

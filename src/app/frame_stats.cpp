/*
 * Measures a frame by difference: BeginFrame copies the running totals and clocks, EndFrame reads
 * them again and leaves the results in last_. Summary formats that record for display, and once
 * WriteTo has opened a file EndFrame also writes it there as a JSON line. Start-up steps must be
 * marked before the first EndFrame, because only record 1 carries them.
 */
#include "app/frame_stats.h"

#include <time.h>

#include <fmt/format.h>

#include "engine/render/gl.h"

namespace ph {
namespace {

// Whole nanoseconds in 64 bits: 2 s and 5 ns give 2000000005.
long long ClockNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

AllocationCounts Minus(const AllocationCounts& a, const AllocationCounts& b) {
    return {a.ours - b.ours, a.libraries - b.libraries};
}

}  // namespace

// Closing also flushes the records still in the stdio buffer.
FrameStats::~FrameStats() {
    if (file_) std::fclose(file_);
}

bool FrameStats::WriteTo(const std::string& path, std::string* error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        if (error) *error = fmt::format("cannot write the frame statistics to {}", path);
        return false;
    }
    return true;
}

// Keeps the pointer, not a copy of the name. Once all eight places are taken, further steps are
// dropped.
void FrameStats::MarkStartup(const char* step, long long endNs) {
    if (startupSteps_ < startup_.size()) startup_[startupSteps_++] = {step, endNs ? endNs : MonotonicNs()};
}

long long FrameStats::MonotonicNs() {
    return ClockNs(CLOCK_MONOTONIC);
}

// The clocks are read last, so collecting the counters is not timed. The CPU clock is that of the
// calling thread, so EndFrame must run on the same one.
void FrameStats::BeginFrame() {
    const gl::Counters& c = gl::counters();
    drawsAtStart_ = c.drawCalls;
    trianglesAtStart_ = c.triangles;
    uploadsAtStart_ = c.textureUploads;
    threadAtStart_ = ThreadAllocations();
    processAtStart_ = ProcessAllocations();
    wallStartNs_ = ClockNs(CLOCK_MONOTONIC);
    cpuStartNs_ = ClockNs(CLOCK_THREAD_CPUTIME_ID);
}

void FrameStats::EndFrame() {
    // Read before anything of our own runs, so the record does not count its own writing.
    const long long cpuEnd = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    const long long wallEnd = ClockNs(CLOCK_MONOTONIC);
    const AllocationCounts thread = ThreadAllocations();
    const AllocationCounts process = ProcessAllocations();
    const gl::Counters& c = gl::counters();
    FrameRecord& r = last_;
    r.frame = ++frames_;
    r.cpuMs = static_cast<double>(cpuEnd - cpuStartNs_) / 1e6;
    r.wallMs = static_cast<double>(wallEnd - wallStartNs_) / 1e6;
    r.drawCalls = c.drawCalls - drawsAtStart_;
    r.triangles = c.triangles - trianglesAtStart_;
    r.textureUploads = c.textureUploads - uploadsAtStart_;
    r.mainThread = Minus(thread, threadAtStart_);
    r.process = Minus(process, processAtStart_);
    r.endNs = wallEnd;
    // last_ is complete by now, so Summary works without a file.
    if (!file_) return;
    std::string startup;
    // The fragment brings its own leading comma because it is spliced in after the last allocation
    // count; left empty, the line is still valid JSON. Two steps give ,"startup_ns":{"a":1,"b":2}.
    if (r.frame == 1 && startupSteps_ > 0) {
        startup = ",\"startup_ns\":{";
        for (std::size_t i = 0; i < startupSteps_; ++i)
            startup += fmt::format("{}\"{}\":{}", i ? "," : "", startup_[i].name, startup_[i].endNs);
        startup += "}";
    }
    fmt::print(
        file_,
        "{{\"frame\":{},\"cpu_ms\":{:.3f},\"wall_ms\":{:.3f},\"draw_calls\":{},\"triangles\":{},"
        "\"texture_uploads\":{},\"allocs_ours\":{},\"allocs_libraries\":{},\"allocs_ours_all_threads\":{},"
        "\"allocs_libraries_all_threads\":{}{},\"end_ns\":{}}}\n",
        r.frame, r.cpuMs, r.wallMs, r.drawCalls, r.triangles, r.textureUploads, r.mainThread.ours,
        r.mainThread.libraries, r.process.ours, r.process.libraries, startup, r.endNs);
}

std::string FrameStats::Summary() const {
    const FrameRecord& r = last_;
    const std::string allocations =
        AllocationCountingAvailable() ? fmt::format("{}+{} allocs", r.mainThread.ours, r.mainThread.libraries)
                                      : std::string("allocs n/a");
    // Triangles are shown in thousands: 45300 reads "45.3k tris".
    return fmt::format("{:.1f} ms  {} draws  {:.1f}k tris  {} up  {}", r.cpuMs, r.drawCalls,
                       static_cast<double>(r.triangles) / 1000.0, r.textureUploads, allocations);
}

}  // namespace ph

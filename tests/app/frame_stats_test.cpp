// The per-frame records of --stats: one JSON line per frame, counting the frame's own allocations.
#include "app/frame_stats.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_folder.h"

namespace ph::testing {
namespace {

void* volatile g_kept = nullptr;  // so the allocation below cannot be optimised away

TEST(FrameStats, EachFrameIsOneRecordWithItsOwnAllocations) {
    const ph::test::TempFolder folder;  // the suite runs this binary several times at once
    const std::filesystem::path file = std::filesystem::path(folder.path()) / "stats.ndjson";
    {
        FrameStats stats;
        std::string error;
        ASSERT_TRUE(stats.WriteTo(file.string(), &error)) << error;
        stats.BeginFrame();
        stats.EndFrame();
        stats.BeginFrame();
        for (int i = 0; i < 3; ++i) {
            g_kept = std::malloc(64);
            std::free(g_kept);
        }
        stats.EndFrame();
        if (AllocationCountingAvailable()) {
            EXPECT_EQ(stats.last().mainThread.ours, 3);
            EXPECT_GE(stats.last().process.ours, 3);
        }
        EXPECT_EQ(stats.last().frame, 2);
        EXPECT_EQ(stats.last().drawCalls, 0);  // nothing drawn without a renderer
    }
    std::ifstream in(file);
    std::string line;
    int frames = 0;
    while (std::getline(in, line)) {
        const nlohmann::json record = nlohmann::json::parse(line);
        ++frames;
        EXPECT_EQ(record["frame"], frames);
        for (const char* key : {"cpu_ms", "wall_ms", "draw_calls", "triangles", "texture_uploads",
                                "allocs_ours", "allocs_libraries", "end_ns"}) {
            EXPECT_TRUE(record.contains(key)) << key;
        }
        if (frames == 1 && AllocationCountingAvailable()) {
            EXPECT_EQ(record["allocs_ours"], 0);
        }
    }
    EXPECT_EQ(frames, 2);
}

// The first record says when each start-up step ended, in the order they ended and before the
// frame did; no later record repeats it.
TEST(FrameStats, TheFirstRecordCarriesTheStartUpSteps) {
    const ph::test::TempFolder folder;  // the suite runs this binary several times at once
    const std::filesystem::path file = std::filesystem::path(folder.path()) / "stats.ndjson";
    {
        FrameStats stats;
        std::string error;
        ASSERT_TRUE(stats.WriteTo(file.string(), &error)) << error;
        const long long entered = FrameStats::MonotonicNs();
        stats.MarkStartup("main", entered);
        stats.MarkStartup("window");
        stats.MarkStartup("scene");
        for (int frame = 0; frame < 2; ++frame) {
            stats.BeginFrame();
            stats.EndFrame();
        }
    }
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto first = nlohmann::ordered_json::parse(line);
    ASSERT_TRUE(first.contains("startup_ns"));
    std::vector<std::string> names;
    long long previous = 0;
    for (const auto& [name, ns] : first["startup_ns"].items()) {
        names.push_back(name);
        EXPECT_GE(ns.get<long long>(), previous) << name;
        previous = ns.get<long long>();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"main", "window", "scene"}));
    EXPECT_LE(previous, first["end_ns"].get<long long>());
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_FALSE(nlohmann::json::parse(line).contains("startup_ns"));
}

TEST(FrameStats, AnUnwritableFileIsRefusedWithAReason) {
    FrameStats stats;
    std::string error;
    EXPECT_FALSE(stats.WriteTo("/nonexistent-folder/stats.ndjson", &error));
    EXPECT_NE(error.find("/nonexistent-folder/stats.ndjson"), std::string::npos) << error;
}

}  // namespace
}  // namespace ph::testing

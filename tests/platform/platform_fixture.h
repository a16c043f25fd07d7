#pragma once
// A fresh runtime and Platform per test, with a temporary data folder (so each test has its own
// analytics.ndjson), settings the test may adjust before Make(), and frame helpers that wait for
// the ad network's thread after every frame, so its callbacks' hop to the main thread lands in the
// next frame and frame counts are exact.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/engine_test.h"
#include "engine/runtime/runtime.h"
#include "platform/ads/mobile_ads_stand_in.h"
#include "platform/analytics/analytics_log.h"
#include "platform/platform.h"

namespace ph::platform::testing {

class PlatformTest : public ph::testing::EngineTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pawhaven-platform-XXXXXX";
        dataDir = mkdtemp(pattern);
        Application::SetPersistentDataPath(dataDir);
        runtime = std::make_unique<Runtime>();
        settings = PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        platform.reset();
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }

    Platform& Make() {
        platform = std::make_unique<Platform>(*runtime, settings);
        return *platform;
    }

    void Frame() {
        runtime->Frame();
        if (platform) platform->adNetworkStandIn().WaitForCallbacks();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until `done` holds or `limit` frames passed; returns the frames run.
    template <class Pred>
    int FramesUntil(Pred done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir + "/" + AnalyticsLog::kFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::string dataDir;
    std::unique_ptr<Runtime> runtime;
    PlatformSettings settings;
    std::unique_ptr<Platform> platform;
    std::thread::id mainThread;
};

}  // namespace ph::platform::testing

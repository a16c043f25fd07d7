/*
 * Sets up and tears down the world that the weather and environment tests run in. SetUp creates
 * the runtime first, switches audio to the recorder, then attaches the animation, audio and
 * platform pieces to that runtime. Tests advance time with Frames and read results from recorder
 * and strikes(), so no real sound or device is needed.
 */
#pragma once
// A fresh runtime with the animation pass, sounds played into a recording backend, and the platform
// stand-ins (whose thunderstorm counts strikes), for the weather and environment tests.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation_system/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/effects/lightning_flash.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/runtime.h"
#include "game/game_test.h"
#include "game/state/user_prefs.h"
#include "platform/platform.h"
#include "platform/weather_fx/thunderstorm_effect.h"

namespace ph::testing {

class EnvTest : public GameTest {
protected:
    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        recorder = &Audio::UseRecordingBackend();
        animation = std::make_unique<AnimationSystem>(*runtime);
        runtime->AddSystem(FrameSlot::Render, &audio);
        auto settings = platform::PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
        platform = std::make_unique<platform::Platform>(*runtime, settings);
    }
    void TearDown() override {
        // The platform and animation were built on *runtime, so they are released while it still
        // exists. The audio system is a plain member that outlives the runtime, so it is taken off
        // the runtime by hand before the reset.
        platform.reset();
        runtime->RemoveSystem(&audio);
        animation.reset();
        runtime.reset();
    }

    void Frames(int count) { runtime->RunFrames(count); }
    int strikes() const { return platform->thunderstormStandIn().strikeCount(); }

    std::unique_ptr<Runtime> runtime;
    RecordingAudioBackend* recorder = nullptr;
    std::unique_ptr<AnimationSystem> animation;
    AudioSystem audio;
    std::unique_ptr<platform::Platform> platform;
};

}  // namespace ph::testing

#pragma once
// A fresh runtime with pointer input, a physics world and the platform stand-ins (whose haptics
// count pops), plus the gameplay scene's event hub, for the feeding effect and drag tests.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/game_test.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"
#include "platform/haptics/haptics_stand_in.h"
#include "platform/platform.h"

namespace ph::testing {

class FeedingTest : public GameTest {
protected:
    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        runtime->AddSystem(FrameSlot::PointerInput, &input);
        physics = std::make_unique<PhysicsWorld>();
        runtime->AddSystem(FrameSlot::Physics, physics.get());
        auto settings = platform::PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
        platform = std::make_unique<platform::Platform>(*runtime, settings);
        GameObject::Create("EventManager")->AddComponent<EventManager>();
    }
    void TearDown() override {
        platform.reset();
        runtime->RemoveSystem(physics.get());
        runtime->RemoveSystem(&input);
        runtime.reset();
        physics.reset();
    }

    void Frames(int count) { runtime->RunFrames(count); }
    int pops() const { return platform->hapticsStandIn().popCount(); }

    std::unique_ptr<Runtime> runtime;
    Input input;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<platform::Platform> platform;
};

}  // namespace ph::testing

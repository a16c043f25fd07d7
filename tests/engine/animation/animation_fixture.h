#pragma once
// A runtime with the animation pass plugged in, and small builders for characters and clips.
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation_system/animation_system.h"
#include "engine/object/game_object.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {

class AnimationTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        animation = std::make_unique<AnimationSystem>(*runtime);
    }
    void TearDown() override {
        animation.reset();
        RuntimeTest::TearDown();
    }

    std::unique_ptr<AnimationSystem> animation;
};

// "Cat" -> "Body" -> "Head", with an Animator on the root.
struct Character {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    Animator* animator = nullptr;
};

inline Character MakeCharacter(const std::string& name = "Cat") {
    Character c;
    c.root = GameObject::Create(name);
    c.body = GameObject::Create("Body", &c.root->transform);
    c.head = GameObject::Create("Head", &c.body->transform);
    c.animator = c.root->AddComponent<Animator>();
    return c;
}

// A clip that holds one property of the bone at `path` at `value` for `length` seconds.
inline std::shared_ptr<AnimationClip> HoldClip(const std::string& name, const std::string& path,
                                               AnimatedProperty property, float value, float length,
                                               bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetCurve(path, property, AnimationCurve::Constant(0.0f, length, value));
    return clip;
}

// A clip that moves the bone's x from `from` to `to` over `length` seconds.
inline std::shared_ptr<AnimationClip> RampClip(const std::string& name, const std::string& path, float from,
                                               float to, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetCurve(path, AnimatedProperty::PositionX, AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
}

}  // namespace ph::testing

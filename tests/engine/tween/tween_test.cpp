/*
 * Checks tweens, components that move a value towards a target over time and hand it to a
 * callback, a transform or a material. A test creates one through Tweens or TweenMaterialColor,
 * may adjust it before the first frame, and compares the value after a number of frames. A tween's
 * first frame already advances it by 1/60 s, so n frames without a delay stand for n / 60 seconds.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/animation/animation_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/time.h"
#include "engine/tween/tweens.h"

namespace ph::testing {
namespace {

TEST_F(AnimationTest, ATweenEasesOutAndLandsExactlyOnItsTargetAtItsEnd) {
    GameObject* label = GameObject::Create("Label");
    float value = 0.0f;
    int completions = 0;
    FloatTween* tween = Tweens::Float(*label, 0.0f, 10.0f, 0.5f, [&](float v) { value = v; });
    tween->onComplete.AddListener([&] { ++completions; });

    // The ease-out gives 1 - (1 - 0.5)^2 = 0.75 of the way, or 7.5.
    Frames(15);  // half way in time; a quadratic ease-out has covered three quarters
    EXPECT_NEAR(value, 7.5f, 0.01f);
    // Frame 29 is one short of the 30 that half a second takes, so the value is close to 10 but
    // not there. Two more frames carry it over the end, where it must equal the target exactly.
    Frames(14);
    EXPECT_LT(value, 10.0f);
    EXPECT_EQ(completions, 0);
    Frames(2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(label->GetComponent<FloatTween>(), nullptr);  // gone at the end of the frame it finished in
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, KillStopsATweenWhereItIsWithoutCompleting) {
    GameObject* coin = GameObject::Create("Coin");
    bool completed = false;
    Vec3Tween* move = Tweens::MoveLocal(coin->transform, {10, 0, 0}, 1.0f, Ease::Linear);
    move->onComplete.AddListener([&] { completed = true; });
    Frames(30);
    const glm::vec3 stoppedAt = coin->transform.localPosition;
    EXPECT_NEAR(stoppedAt.x, 5.0f, 0.01f);
    move->Kill();
    // Long enough to pass the tween's original end, so a completion or a late step would show.
    Frames(60);
    EXPECT_EQ(coin->transform.localPosition, stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_EQ(coin->GetComponent<Vec3Tween>(), nullptr);
}

// Three tweens on two objects, of two types: the first call must count both on effect whatever
// their type, and the second finds none left even before another frame has run.
TEST_F(AnimationTest, DestroyAllKillsEveryTweenOfThatObjectOnly) {
    GameObject* effect = GameObject::Create("Effect");
    GameObject* other = GameObject::Create("Other");
    float a = 0, b = 0, c = 0;
    Tweens::Float(*effect, 0, 1, 1, [&](float v) { a = v; });
    Tweens::Color(*effect, glm::vec4(0), glm::vec4(1), 1, [&](glm::vec4 v) { b = v.r; });
    Tweens::Float(*other, 0, 1, 1, [&](float v) { c = v; });
    Frames(10);
    EXPECT_EQ(Tweens::DestroyAll(effect), 2);
    EXPECT_EQ(Tweens::DestroyAll(effect), 0);
    const float frozenA = a;
    const float frozenB = b;
    Frames(10);
    EXPECT_EQ(a, frozenA);
    EXPECT_EQ(b, frozenB);
    // The other object's tween has had 20 frames, while a stopped after 10 of the same curve.
    EXPECT_GT(c, frozenA);
    EXPECT_EQ(effect->GetComponent<Tween>(), nullptr);
    EXPECT_NE(other->GetComponent<Tween>(), nullptr);
}

// The start is given as a function, read when the delay ends and not when the tween is made. Had
// it been read at creation, red would begin at 1 instead of 0.
TEST_F(AnimationTest, AColourTweenStartsFromTheValueItFindsAfterItsDelay) {
    GameObject* light = GameObject::Create("Lamp");
    glm::vec4 colour{1, 1, 1, 1};
    ColorTween* fade = Tweens::Color(
        *light, [&] { return colour; }, glm::vec4(0, 0, 0, 1), 1.0f, [&](glm::vec4 v) { colour = v; },
        Ease::Linear);
    fade->delay = 0.5f;
    Frames(10);
    colour = {0, 1, 0, 1};  // changed during the delay: the fade starts from here
    Frames(20);             // the delay is over
    EXPECT_NEAR(colour.g, 1.0f, 0.05f);
    EXPECT_NEAR(colour.r, 0.0f, 1e-6f);
    // The delay took 30 frames, so frame 60 is half way through the one-second fade; frame 100 is
    // past its end at 90.
    Frames(30);
    EXPECT_NEAR(colour.g, 0.5f, 0.02f);
    Frames(40);
    EXPECT_EQ(colour, glm::vec4(0, 0, 0, 1));
}

// Both tweens are alike except for the flag. At scale 0 game time stands still, yet 30 frames
// still bring the unscaled one half way.
TEST_F(AnimationTest, ATweenOnUnscaledTimeIgnoresTheTimeScale) {
    GameObject* hud = GameObject::Create("Hud");
    float scaled = 0, unscaled = 0;
    Tweens::Float(
        *hud, 0, 1, 1, [&](float v) { scaled = v; }, Ease::Linear);
    Tweens::Float(
        *hud, 0, 1, 1, [&](float v) { unscaled = v; }, Ease::Linear)
        ->ignoreTimeScale = true;
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 0.01f);
}

TEST_F(AnimationTest, AMaterialColourTweenFadesTheRenderersOwnMaterialOnly) {
    auto shared = Material::Create("Lit", Color::White());
    GameObject* actor = GameObject::Create("Actor");
    auto* body = actor->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMaterial(shared);
    ColorTween* fade = TweenMaterialColor(*body, "_Color", Color::Black(), 2.5f);
    ASSERT_NE(fade, nullptr);
    // The fade takes 150 frames, so 75 are half of it and the later 80 go just past its end.
    // Reading through material() shows the renderer's own colour, while the shared material has to
    // stay white.
    Frames(75);  // half the time; the default ease is ahead of linear
    EXPECT_LT(body->material().color().r, 0.5f);
    EXPECT_GT(body->material().color().r, 0.0f);
    Frames(80);
    EXPECT_EQ(body->material().color(), Color::Black());
    EXPECT_EQ(shared->color(), Color::White());
}

}  // namespace
}  // namespace ph::testing

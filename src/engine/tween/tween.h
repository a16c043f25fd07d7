#pragma once
// Tweens are components: a value moves from a start to an end over a duration, eased, and is written
// through a setter every animation pass (scaled game time, or unscaled). A tween lives on the object
// whose value it drives, so it dies with that object and pauses while the object is inactive; when
// it completes it raises onComplete and removes itself. Tweens::DestroyAll(object) kills them all.
//
// The easing curves come from tweeny; the default is a quadratic ease-out (fast start, soft landing),
// which reads well for UI motion and colour fades alike.
#include <cstdint>  // tweeny's headers use the fixed-width integers without including it
#include <functional>

#include <tweeny.h>
#include <glm/glm.hpp>

#include "engine/core/hook_list.h"
#include "engine/object/component.h"

namespace ph {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    OutBounce,
};
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Tween : public Component {
public:
    ~Tween() override;

    float duration = 1.0f;  // seconds
    float delay = 0.0f;     // seconds before the value starts to move
    Ease ease = kDefaultEase;
    bool ignoreTimeScale = false;
    // Off: a finished tween stays on its object (completed) until Restart or Kill.
    bool autoKill = true;
    HookList<> onComplete;

    bool isPlaying() const { return !paused_ && !complete_ && !killed_; }
    bool isComplete() const { return complete_; }
    bool isKilled() const { return killed_; }
    // Seconds since the value started to move (negative during the delay).
    float elapsed() const { return elapsed_; }

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // From the start again (re-reading the start value if it was taken from the target).
    void Restart();
    // Stops at once, where it is; the component goes at the end of the frame. No onComplete.
    void Kill();
    // Jumps to the end value, raises onComplete and, with autoKill, kills itself.
    void Complete();

    void Step(float deltaTime, float unscaledDeltaTime);
    // Steps every enabled tween of an active object; AnimationSystem calls it.
    static void StepAll(float deltaTime, float unscaledDeltaTime);
    static std::size_t enabledCount();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The first step after the delay: take the start value.
    virtual void Begin() {}
    // Writes the value at linear progress p (0..1, not yet eased).
    virtual void Apply(float p) = 0;
    // Writes exactly the end value.
    virtual void ApplyEnd() = 0;

private:
    void Finish();

    float elapsed_ = 0.0f;
    bool begun_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool restartPending_ = true;
    int listSlot_ = -1;
};

template <class T>
class ValueTween : public Tween {
public:
    using Setter = std::function<void(T)>;
    using Getter = std::function<T()>;

    // From `from` to `to`.
    void Set(T from, T to, float seconds, Setter setter) {
        from_ = from;
        to_ = to;
        duration = seconds;
        getter_ = nullptr;
        setter_ = std::move(setter);
    }
    // From whatever `current` gives when the value starts to move (after the delay) to `to`.
    void SetFromCurrent(Getter current, T to, float seconds, Setter setter) {
        to_ = to;
        duration = seconds;
        getter_ = std::move(current);
        setter_ = std::move(setter);
    }
    T from() const { return from_; }
    T to() const { return to_; }

protected:
    void Begin() override;
    void Apply(float p) override {
        if (setter_) setter_(from_ + (to_ - from_) * curve_.seek(p, true));
    }
    void ApplyEnd() override {
        if (setter_) setter_(to_);
    }

private:
    T from_{};
    T to_{};
    Getter getter_;
    Setter setter_;
    tweeny::tween<float> curve_;  // eased progress 0..1 (beyond, for overshooting eases)
};

class FloatTween : public ValueTween<float> {};
class Vec3Tween : public ValueTween<glm::vec3> {};
class ColorTween : public ValueTween<glm::vec4> {};

namespace detail {
// tweeny's durations are whole steps; progress is handed over as a fraction of this many.
inline constexpr int kTweenSteps = 60000;

// The eased fraction of the way, as tweeny computes it; vectors are then mixed by it.
inline tweeny::tween<float> MakeCurve(Ease ease) {
    auto t = tweeny::from(0.0f).to(1.0f).during(kTweenSteps);
    switch (ease) {
        case Ease::Linear:
            t.via(tweeny::easing::linear);
            break;
        case Ease::InQuad:
            t.via(tweeny::easing::quadraticIn);
            break;
        case Ease::OutQuad:
            t.via(tweeny::easing::quadraticOut);
            break;
        case Ease::InOutQuad:
            t.via(tweeny::easing::quadraticInOut);
            break;
        case Ease::InCubic:
            t.via(tweeny::easing::cubicIn);
            break;
        case Ease::OutCubic:
            t.via(tweeny::easing::cubicOut);
            break;
        case Ease::InOutCubic:
            t.via(tweeny::easing::cubicInOut);
            break;
        case Ease::InSine:
            t.via(tweeny::easing::sinusoidalIn);
            break;
        case Ease::OutSine:
            t.via(tweeny::easing::sinusoidalOut);
            break;
        case Ease::InOutSine:
            t.via(tweeny::easing::sinusoidalInOut);
            break;
        case Ease::OutBack:
            t.via(tweeny::easing::backOut);
            break;
        case Ease::OutBounce:
            t.via(tweeny::easing::bounceOut);
            break;
    }
    return t;
}
}  // namespace detail

template <class T>
void ValueTween<T>::Begin() {
    if (getter_) from_ = getter_();
    curve_ = detail::MakeCurve(ease);
}

}  // namespace ph

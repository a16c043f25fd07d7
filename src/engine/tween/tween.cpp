/*
 * Drives each tween from delay through motion to completion. Step counts time, calls Begin once
 * when the delay is over, then Apply until Finish writes the end value. Finished and killed tweens
 * leave the enabled list.
 */
#include "engine/tween/tween.h"

#include "engine/core/enabled_list.h"
#include "engine/object/game_object.h"

namespace ph {
namespace {
EnabledList<Tween>& Enabled() {
    static EnabledList<Tween> list(256);
    return list;
}
}  // namespace

Tween::~Tween() {
    Enabled().Remove(listSlot_);
}

void Tween::OnEnable() {
    if (!killed_ && !complete_) Enabled().Add(this, listSlot_);
}
void Tween::OnDisable() {
    Enabled().Remove(listSlot_);
}
void Tween::OnDestroy() {
    Enabled().Remove(listSlot_);
}

void Tween::StepAll(float deltaTime, float unscaledDeltaTime) {
    Enabled().ForEach([=](Tween& t) { t.Step(deltaTime, unscaledDeltaTime); });
}

std::size_t Tween::enabledCount() {
    return Enabled().size();
}

void Tween::Restart() {
    if (killed_) return;
    elapsed_ = 0.0f;
    begun_ = false;
    complete_ = false;
    // The next Step applies the delay, so changes to it before then still count.
    restartPending_ = true;
    if (isActiveAndEnabled()) Enabled().Add(this, listSlot_);
}

void Tween::Kill() {
    if (killed_) return;
    killed_ = true;
    Enabled().Remove(listSlot_);
    Destroy(this);
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    // Completing during the delay still needs Begin to set up the start value.
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    Finish();
}

void Tween::Finish() {
    ApplyEnd();
    complete_ = true;
    // Done before onComplete, so with autoKill off a Restart from a callback stays listed.
    Enabled().Remove(listSlot_);
    onComplete.Invoke();
    if (autoKill) Kill();
}

void Tween::Step(float deltaTime, float unscaledDeltaTime) {
    if (killed_ || complete_ || paused_) return;
    if (restartPending_) {
        restartPending_ = false;
        // With delay 0.5 and steps of 0.2, elapsed_ runs -0.3, -0.1, 0.1; motion begins on the
        // third step.
        elapsed_ = -delay;
    }
    elapsed_ += ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (elapsed_ < 0.0f) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // Catches a zero duration before the division below.
    if (duration <= 0.0f || elapsed_ >= duration) {
        Finish();
        return;
    }
    Apply(elapsed_ / duration);
}

}  // namespace ph

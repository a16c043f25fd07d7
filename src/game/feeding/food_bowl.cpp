#include "game/feeding/food_bowl.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/runtime/time.h"
#include "game/audio_env/sound_manager.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph {

void FoodBowl::Start() {
    _filledAmount = 0.0f;
}

void FoodBowl::OnDisable() {
    // Hiding the corner mid-pour stops the routines; the loop must not sound on in the next scene.
    bowlCouroutine = {};
    if (_source) _source->Stop();
}

Transform* FoodBowl::foodTransform() const {
    return food ? &food->transform : nullptr;
}

float FoodBowl::fill() const {
    return std::clamp(_filledAmount / _targetAmount, 0.0f, 1.0f);
}

void FoodBowl::PlaceHeap(float t, const glm::vec3& from, const glm::vec3& to) {
    if (Transform* heap = foodTransform())
        heap->localPosition = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

void FoodBowl::RaiseFoodFall(bool isFalling) {
    if (EventManager::instance) EventManager::instance->InvokeFoodFallEvent(isFalling);
}

void FoodBowl::OnTriggerEnter(Collider& other) {
    if (_isBowlFilled || !other.CompareTag(kFoodTag)) return;
    // One pour at a time: a second entry without an exit (two tagged colliders) must not double the pace.
    if (bowlCouroutine) StopCoroutine(bowlCouroutine);
    Routine fill = _FillFoodBowl();
    RaiseFoodFall(true);
    bowlCouroutine = StartCoroutine(std::move(fill));
}

void FoodBowl::OnTriggerExit(Collider& other) {
    if (_isBowlFilled || !other.CompareTag(kFoodTag)) return;
    FoodPouringSound(false);
    RaiseFoodFall(false);
    if (bowlCouroutine) StopCoroutine(bowlCouroutine);
    bowlCouroutine = {};
}

Routine FoodBowl::_FillFoodBowl() {
    FoodPouringSound(true);
    while (_filledAmount < _targetAmount) {
        _filledAmount += 1.0f;
        PlaceHeap(_filledAmount / _targetAmount, initialFoodPosition, targetFoodPosition);
        co_await Seconds{kStepSeconds};
    }
    bowlCouroutine = {};
    BowlFilled();
}

void FoodBowl::BowlFilled() {
    if (_isBowlFilled) return;
    FoodPouringSound(false);
    RaiseFoodFall(false);
    if (EventManager::instance) EventManager::instance->InvokeFoodBowlFilled();
    _isBowlFilled = true;
    StartCoroutine(_UnFillFoodBowl());
}

Routine FoodBowl::_UnFillFoodBowl() {
    co_await Seconds{kEatPause};
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->EatingAudio, true);
    float elapsed = 0.0f;
    while (elapsed < kEatingTime) {
        elapsed += Time::deltaTime();
        PlaceHeap(elapsed / kEatingTime, targetFoodPosition, initialFoodPosition);
        co_await NextFrame{};
    }
}

void FoodBowl::FoodPouringSound(bool isOn) {
    if (!_source) return;
    if (isOn) {
        if (UserPrefs::isSound) _source->Play();
    } else if (_source->isPlaying()) {
        // Stopping is never skipped: a loop left running while the sound was off would be heard
        // again the moment the player switches it back on.
        _source->Stop();
    }
}

}  // namespace ph

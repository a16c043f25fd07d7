#pragma once
// The pet's bowl. While the food box (tagged "PlayerFood") is held inside its trigger volume, food
// falls and the heap rises one step every 0.5 s; taking the box away pauses the filling where it
// is. Five steps make the bowl full: the hub hears OnFoodBowlFilled once, and the heap sinks back
// while the pet eats. A full bowl ignores the box for the rest of its life.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class AudioSource;

class FoodBowl : public Component {
public:
    static constexpr const char* kFoodTag = "PlayerFood";
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kEatPause = 0.1f;
    static constexpr float kEatingTime = 2.5f;

    float _filledAmount = 0.0f;
    const float _targetAmount = 5.0f;
    RoutineHandle bowlCouroutine;
    bool _isBowlFilled = false;

    Handle<GameObject> food;  // the heap, moved in the bowl's local space
    glm::vec3 initialFoodPosition{0.0f};
    glm::vec3 targetFoodPosition{0.0f};
    Handle<AudioSource> _source;  // the pouring sound

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void BowlFilled();
    void FoodPouringSound(bool isOn);

    // How full the heap shows, 0..1.
    float fill() const;

private:
    Routine _FillFoodBowl();
    Routine _UnFillFoodBowl();
    void RaiseFoodFall(bool isFalling);
    void PlaceHeap(float t, const glm::vec3& from, const glm::vec3& to);
    Transform* foodTransform() const;
};

}  // namespace ph

#pragma once
// The pet's side of a feeding: when the bowl is full it eats (the animation bool "isEating") for
// as long as the heap takes to sink back, 2.6 s unless authored otherwise.
#include "engine/object/component.h"

namespace ph {

class Animator;

class FoodyPlayer : public Component {
public:
    static constexpr CallName kStopEating{"StopEating"};
    static constexpr const char* kIsEating = "isEating";

    Animator* _animator = nullptr;  // the pet's, taken at the first frame
    float _eatingDuration = 2.6f;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void StartEating();
    void StopEating();

private:
    Animator* PetAnimator();
};

}  // namespace ph

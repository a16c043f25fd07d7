#pragma once
// Marks characters dead at its first frame: the animation bool "isDead" on each listed controller.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class RemoveAnimatorComponent : public Component {
public:
    static inline const int IsDead = Animator::StringToHash("isDead");

    std::vector<Handle<Animator>> _objectsToRemoveAnimator;

    const MethodTable& Methods() const override;
    void Start() override { RemoveAnimator(); }
    void RemoveAnimator();
};

}  // namespace ph

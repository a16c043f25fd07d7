#pragma once
// Hides its own object a set time after every activation.
#include "engine/object/component.h"

namespace ph {

class AutoDisable : public Component {
public:
    static constexpr CallName kDisableMe{"DisableMe"};

    float TimetoDisable = 0.0f;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void DisableMe();
};

}  // namespace ph

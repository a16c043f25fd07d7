#pragma once
// Shows the medium-rectangle banner while the object it sits on is active (never in the start scene).
#include "engine/object/component.h"

namespace ph {

class MRecAd : public Component {
public:
    static constexpr CallName kLoadAd{"LoadAd"};
    static constexpr float kLoadDelay = 0.3f;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    // Deactivation does not cancel a pending "LoadAd".
    void OnDisable() override;
    void LoadAd();
};

}  // namespace ph

#pragma once
// The chosen companion, sitting beside the pet: built from its template when shown and swapped the
// moment the player chooses another (or claims a new one). It hops now and then.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {
class GameObject;
}

namespace ph::content {

class CompanionSpot : public Component {
public:
    static constexpr float kHopEvery = 3.2f;
    static constexpr float kHopSeconds = 0.45f;
    static constexpr float kHopHeight = 0.06f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Show(int companion);

    int shown() const { return shown_; }

private:
    Handle<GameObject> companion_;
    int shown_ = -1;
    float clock_ = 0.0f;
};

// A spot beside `pet` (left of it, a little behind) that shows the chosen companion.
GameObject* AddCompanionSpot(GameObject* pet);

}  // namespace ph::content

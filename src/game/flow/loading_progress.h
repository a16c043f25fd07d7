#pragma once
// What the loading screen shows while the next scene is on its way: a bar that fills over the time
// the switch takes (1 s + 2 s), paw prints that walk along one after another, and a gently
// bobbing pet. Pure presentation: the switch itself is Loading's and SharedUI's.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Image;

class LoadingProgress : public Component {
public:
    Handle<Image> fill;               // a filled image, 0 when the screen is shown, 1 when the scene loads
    std::vector<Handle<Image>> paws;  // lit one after another, walking
    Handle<GameObject> pet;           // bobs while waiting
    float duration = 3.0f;
    float pawStep = 0.25f;  // seconds per paw print

    void OnEnable() override;
    void Update() override;

    float progress() const { return duration > 0.0f ? elapsed_ / duration : 1.0f; }

private:
    void Show();
    float elapsed_ = 0.0f;
    float petBaseY_ = 0.0f;
    bool hasBase_ = false;
};

}  // namespace ph

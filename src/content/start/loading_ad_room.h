#pragma once
// Between levels the loading screen carries the medium rectangle over its middle: the cat moves up
// above it, the paw prints below it and the title, which it would cover, is left out. At the first
// start-up (no rectangle there) the screen keeps its own layout.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph::content {

class LoadingAdRoom : public Component {
public:
    static constexpr float kArtRaise = 300.0f;
    static constexpr float kPawsDrop = 60.0f;

    Handle<GameObject> art;  // the cat with its glow and shadow
    Handle<GameObject> paws;
    std::vector<Handle<GameObject>> words;  // the title and the tagline

    void OnEnable() override;

    // The rectangle comes with the screen: outside the start scene, with its network there.
    static bool RectangleComes();

private:
    bool hasBase_ = false;
    float pawsBaseY_ = 0.0f;
};

}  // namespace ph::content

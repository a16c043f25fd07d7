#pragma once
// Where the ad code tells the player that no ad came: a sub menu by name ("NoAd", "NoVideo") of a
// menu registry. The registries (game/flow) register themselves here while they live, so the ad code
// never names them.
#include <string_view>

namespace ph {

class SubMenuHost {
public:
    virtual ~SubMenuHost() = default;
    virtual void SubMenu(std::string_view menuToShow) = 0;
};

struct AdPanels {
    static inline SubMenuHost* gameplay = nullptr;  // the gameplay scene's registry ("NoAd")
    static inline SubMenuHost* shared = nullptr;    // the scene controller's own menus ("NoVideo")
};

}  // namespace ph

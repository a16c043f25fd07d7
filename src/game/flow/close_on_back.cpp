#include "game/flow/close_on_back.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/ads/full_screen_ads.h"

namespace ph {
namespace {

// The last open closable menu in hierarchy order below `object`, or the one found so far.
CloseOnBack* LastOpenBelow(GameObject* object, CloseOnBack* found) {
    if (!object->activeInHierarchy()) return found;
    if (CloseOnBack* menu = object->GetComponent<CloseOnBack>(); menu && menu->isActiveAndEnabled())
        found = menu;
    for (Transform* child : object->transform.children()) found = LastOpenBelow(child->gameObject(), found);
    return found;
}

}  // namespace

bool CloseOnBack::CloseTopmost() {
    // The ad takes every press while it is up, the back key included.
    if (FullScreenAds::OnScreen()) return false;
    CloseOnBack* topmost = nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (CloseOnBack* last = LastOpenBelow(canvas->gameObject(), nullptr)) topmost = last;
    }
    if (!topmost) return false;
    Button* button = topmost->closeButton.get();
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

}  // namespace ph

/*
 * Lays out the loading screen anew on each enable, since the same screen object serves start-up
 * and level changes.
 */
#include "content/start/loading_ad_room.h"

#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_network_adapter.h"

namespace ph::content {

bool LoadingAdRoom::RectangleComes() {
    return SceneManager::activeSceneIndex() != 0 && AdNetworks::second;
}

void LoadingAdRoom::OnEnable() {
    const bool room = RectangleComes();
    if (GameObject* object = art.get()) {
        if (auto* rect = object->GetComponent<RectTransform>())
            rect->anchoredPosition.y = room ? kArtRaise : 0.0f;
    }
    if (GameObject* object = paws.get()) {
        if (auto* rect = object->GetComponent<RectTransform>()) {
            // The authored height is read once, on the first enable. Measuring from it keeps
            // repeated enables from adding up: a base of 520 gives 460 with the rectangle and 520
            // without, however often the screen is shown.
            if (!hasBase_) {
                pawsBaseY_ = rect->anchoredPosition.y;
                hasBase_ = true;
            }
            rect->anchoredPosition.y = pawsBaseY_ - (room ? kPawsDrop : 0.0f);
        }
    }
    for (const Handle<GameObject>& word : words) {
        if (GameObject* object = word.get()) object->SetActive(!room);
    }
}

}  // namespace ph::content

/*
 * Enabling schedules a delayed call by name that asks AdsCaller for the rectangle banner;
 * disabling asks it to hide the banner at once.
 */
#include "game/ads/mrec_ad.h"

#include "engine/scene/scene_manager.h"
#include "game/ads/ads_caller.h"

namespace ph {
namespace {
bool InStartScene() {
    return SceneManager::activeSceneIndex() == 0;
}
}  // namespace

const MethodTable& MRecAd::Methods() const {
    static const MethodTable table = MethodTable::Of<MRecAd>().Add(kLoadAd, &MRecAd::LoadAd);
    return table;
}

void MRecAd::OnEnable() {
    Invoke(kLoadAd, kLoadDelay);
}

void MRecAd::OnDisable() {
    if (!InStartScene() && AdsCaller::instance) AdsCaller::instance->ShowRectBanner(false);
}

void MRecAd::LoadAd() {
    // The scene is checked when the delay ends, not when the call was scheduled.
    if (!InStartScene() && AdsCaller::instance) AdsCaller::instance->ShowRectBanner(true);
}

}  // namespace ph

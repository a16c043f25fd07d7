/*
 * On enable, tests the saved rating flag and then the level, and activates the panel when both
 * allow it.
 */
#include "game/flow/rate_us_invoker.h"

#include "engine/object/game_object.h"
#include "game/ads/admob_manager.h"
#include "game/state/user_prefs.h"

namespace ph {

bool RateUsInvoker::IsDue(int level) {
    // Zero needs its own test because 0 % 3 is 0 as well; 3 and 6 are due, 4 is not.
    return level != 0 && level % kEveryLevels == 0;
}

void RateUsInvoker::OnEnable() {
    if (UserPrefs::RateUs) return;
    if (!IsDue(UserPrefs::currentLevel)) return;
    // The medium rectangle would sit over the stars.
    if (AdmobManager::Instance) AdmobManager::Instance->DestroyRectBanner();
    if (rateUsPanel) rateUsPanel->SetActive(true);
}

}  // namespace ph

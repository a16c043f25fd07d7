/*
 * Decides at the close of a rewarded ad whether to post the notice.
 */
#include "game/ads/reward_notice.h"

#include <string>

#include "game/state/event_manager.h"

namespace ph {

void RewardWatch::Closed() {
    // Taken before the flags are reset; a repeated close finds showing_ false and stays silent.
    const bool closedEarly = showing_ && !earned_;
    showing_ = false;
    earned_ = false;
    if (closedEarly && EventManager::instance) {
        EventManager::instance->InvokeShowNotification(std::string(kWatchToTheEnd), kNoticeSeconds);
    }
}

}  // namespace ph

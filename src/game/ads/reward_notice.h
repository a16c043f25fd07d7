#pragma once
// What a player hears when a rewarded ad closes before its end: a short line on the notification
// banner, and no reward. Each adapter keeps one RewardWatch per rewarded ad it shows. Both networks
// report the reward before the close (the reward comes at the end of the video, the close when the
// player leaves it), so the close knows whether anything was earned.
#include <string_view>

namespace ph {

class RewardWatch {
public:
    static constexpr std::string_view kWatchToTheEnd = "Watch to the end to get the reward";
    static constexpr float kNoticeSeconds = 2.5f;

    // The ad took the screen: nothing is earned yet.
    void Shown() {
        showing_ = true;
        earned_ = false;
    }
    // The network reported the reward.
    void Earned() { earned_ = true; }
    // The ad left the screen; without a reward the player is told why nothing came.
    void Closed();

private:
    bool showing_ = false;
    bool earned_ = false;
};

}  // namespace ph

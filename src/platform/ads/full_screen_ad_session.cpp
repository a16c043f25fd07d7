/*
 * Runs the clock of one shown ad through Countdown, Complete and Closed, and derives the close
 * button and the card's texts from it. The owner feeds Advance the frame time and acts on the
 * returned Step; Close is the player's way out. Once closed, a session stays closed and both calls
 * change nothing.
 */
#include "platform/ads/full_screen_ad_session.h"

#include <algorithm>
#include <cmath>

namespace ph::platform {
namespace {
// Frame steps summed in floating point fall a hair short of the decimal duration they add up to.
constexpr double kSlack = 1e-4;
}  // namespace

FullScreenAdSession::Step FullScreenAdSession::Advance(float seconds) {
    Step step;
    if (phase_ == Phase::Closed) return step;
    // Negative time counts as 0, so the clock cannot run backwards.
    elapsed_ += std::max(seconds, 0.0f);
    if (phase_ == Phase::Countdown && elapsed_ + kSlack >= spec_.showSeconds) {
        phase_ = Phase::Complete;
        // Auto-close counts from the frame that ended the countdown: with 5 s to show, a frame
        // landing at 5.3 and autoCloseAfter 2, the ad closes at 7.3. With autoCloseAfter 0 it
        // closes in this same call.
        completedAt_ = elapsed_;
        step.completed = true;
        if (spec_.kind == FullScreenAdKind::Rewarded) {
            rewardEarned_ = true;
            step.rewardEarned = true;
        }
    }
    if (phase_ == Phase::Complete && spec_.autoCloseAfter >= 0.0f &&
        elapsed_ - completedAt_ + kSlack >= spec_.autoCloseAfter) {
        phase_ = Phase::Closed;
        step.closed = true;
    }
    return step;
}

bool FullScreenAdSession::Close() {
    if (!closeButtonVisible()) return false;
    // Has to read the phase before the next line overwrites it.
    closedEarly_ = phase_ == Phase::Countdown;
    phase_ = Phase::Closed;
    return true;
}

float FullScreenAdSession::remaining() const {
    return phase_ == Phase::Countdown ? static_cast<float>(std::max(spec_.showSeconds - elapsed_, 0.0))
                                      : 0.0f;
}

bool FullScreenAdSession::closeButtonVisible() const {
    if (phase_ == Phase::Closed) return false;
    // A finished countdown shows the button even if closeButtonAfter is larger.
    return phase_ == Phase::Complete || elapsed_ + kSlack >= spec_.closeButtonAfter;
}

std::string FullScreenAdSession::TitleText() const {
    return "Ad \xC2\xB7 " + spec_.networkName;
}

std::string FullScreenAdSession::CountdownText() const {
    // Rounds up: 4.2 s left reads 5.
    const int seconds = static_cast<int>(std::ceil(remaining()));
    switch (spec_.kind) {
        case FullScreenAdKind::Rewarded:
            if (phase_ == Phase::Countdown) return "Reward in " + std::to_string(seconds) + " s";
            return "Reward earned";
        case FullScreenAdKind::Interstitial:
            if (phase_ != Phase::Countdown) return "";
            if (!closeButtonVisible()) return "Close in " + std::to_string(seconds) + " s";
            return std::to_string(seconds) + " s";
        case FullScreenAdKind::AppOpen:
            if (phase_ == Phase::Countdown) return "Welcome back \xC2\xB7 " + std::to_string(seconds) + " s";
            return "Welcome back";
    }
    return "";
}

}  // namespace ph::platform

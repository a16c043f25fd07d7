#pragma once
// One shown full-screen ad, as pure logic on unscaled game time: it counts down, the close button
// appears, a rewarded ad earns its reward when the countdown ends, and closing ends it. Closing a
// rewarded ad before the end earns nothing. The overlay view draws it; the networks react to what
// Advance and Close report.
#include <string>

namespace ph::platform {

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

struct FullScreenAdSpec {
    std::string networkName;
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    float showSeconds = 5.0f;       // the countdown; for a rewarded ad the watch time
    float closeButtonAfter = 5.0f;  // the close button shows from then (or when the countdown ends)
    float autoCloseAfter = -1.0f;   // >= 0: closes itself this long after the countdown ended
};

class FullScreenAdSession {
public:
    enum class Phase { Countdown, Complete, Closed };

    // What one Advance brought about, in this order.
    struct Step {
        bool completed = false;     // the countdown reached 0
        bool rewardEarned = false;  // ... and it is a rewarded ad
        bool closed = false;        // closed itself (autoCloseAfter)
    };

    explicit FullScreenAdSession(FullScreenAdSpec spec) : spec_(std::move(spec)) {}

    Step Advance(float seconds);
    // The player pressed close: accepted only while the close button shows.
    bool Close();

    const FullScreenAdSpec& spec() const { return spec_; }
    Phase phase() const { return phase_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    float remaining() const;
    bool closeButtonVisible() const;
    bool rewardEarned() const { return rewardEarned_; }
    // Closed while the countdown still ran.
    bool closedEarly() const { return closedEarly_; }
    // The card's title and countdown line, e.g. "Ad · MAX" and "Reward in 12 s".
    std::string TitleText() const;
    std::string CountdownText() const;

private:
    FullScreenAdSpec spec_;
    Phase phase_ = Phase::Countdown;
    double elapsed_ = 0.0;
    double completedAt_ = 0.0;
    bool rewardEarned_ = false;
    bool closedEarly_ = false;
};

}  // namespace ph::platform

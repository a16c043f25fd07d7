/*
 * Gates events behind one successful Initialize and writes those let through as JSON lines, with
 * enumeration values spelled as names. The constructor only notes whether both keys are non-empty;
 * Initialize reads that and opens the gate. NewProgressionEvent and NewAdEvent ask Accept first,
 * which counts and drops whatever comes too early. Nothing closes the gate again, and dropped
 * events are not kept for later.
 */
#include "platform/analytics/second_analytics_stand_in.h"

#include "engine/core/log.h"

namespace ph::platform {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Only a value outside the enumeration gets here, since each named status returns above.
    return "Undefined";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Undefined:
            return "Undefined";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "Undefined";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Undefined:
            return "Undefined";
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "Undefined";
}

SecondAnalyticsStandIn::SecondAnalyticsStandIn(const AnalyticsAccount& account, AnalyticsLog& log)
    : hasKeys_(!account.gameKey.empty() && !account.secretKey.empty()), log_(log) {}

void SecondAnalyticsStandIn::Initialize() {
    if (initialized_) {
        Debug::LogWarning("Second analytics: Initialize was already called; the second call is ignored");
        return;
    }
    // hasKeys_ does not change after construction, so a repeated call with an empty key ends here
    // and logs the error again.
    if (!hasKeys_) {
        Debug::LogError(
            "Second analytics: the game key or secret key setting is empty; the service stays off");
        return;
    }
    initialized_ = true;
    log_.Append({{"service", "secondAnalytics"}, {"kind", "initialize"}});
}

// Returns whether the caller may log its event. Three early events make droppedEvents() 3 but give
// a single warning, which names the first one through the phrase passed in, such as "an ad event".
bool SecondAnalyticsStandIn::Accept(const char* what) {
    if (initialized_) return true;
    ++dropped_;
    if (dropped_ == 1)
        Debug::LogWarning(std::string("Second analytics: ") + what +
                          " before Initialize is dropped; initialise the service at start-up");
    return false;
}

void SecondAnalyticsStandIn::NewProgressionEvent(ProgressionStatus status, std::string_view progression01) {
    if (!Accept("a progression event")) return;
    log_.Append({{"service", "secondAnalytics"},
                 {"kind", "progression"},
                 {"status", ProgressionStatusName(status)},
                 {"progression", progression01}});
}

void SecondAnalyticsStandIn::NewAdEvent(AdAction action, AdType type, std::string_view sdkName,
                                        std::string_view placement) {
    if (!Accept("an ad event")) return;
    // Show with RewardedVideo is written as action "Show" and adType "RewardedVideo"; as numbers
    // both would be 2 and tell a reader little.
    log_.Append({{"service", "secondAnalytics"},
                 {"kind", "ad"},
                 {"action", AdActionName(action)},
                 {"adType", AdTypeName(type)},
                 {"sdkName", sdkName},
                 {"placement", placement}});
}

}  // namespace ph::platform

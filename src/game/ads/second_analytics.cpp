#include "game/ads/second_analytics.h"

namespace ph {
namespace {
SecondAnalyticsService* g_service = nullptr;
}

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined: return "Undefined";
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Undefined: return "Undefined";
        case AdAction::Clicked: return "Clicked";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
    }
    return "Undefined";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Undefined: return "Undefined";
        case AdType::Video: return "Video";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Playable: return "Playable";
        case AdType::Interstitial: return "Interstitial";
        case AdType::OfferWall: return "OfferWall";
        case AdType::Banner: return "Banner";
    }
    return "Undefined";
}

void SecondAnalytics::SetService(SecondAnalyticsService* service) { g_service = service; }
SecondAnalyticsService* SecondAnalytics::service() { return g_service; }

void SecondAnalytics::Initialize() {
    if (g_service) g_service->Initialize();
}

void SecondAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression) {
    if (g_service) g_service->ProgressionEvent(status, progression);
}

void SecondAnalytics::NewAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
    if (g_service) g_service->AdEvent(action, type, sdkName, placement);
}

}  // namespace ph

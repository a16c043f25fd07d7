#pragma once
// The game's calls into the second analytics service: level progression and ad events. Game code
// calls these statics; the events go to whichever service is installed (the platform's SDK in the
// app, a recorder in tests). With no service installed they are dropped.
#include <string_view>

namespace ph {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// The enumeration names ("FailedShow", "RewardedVideo"); two analytics event names are built from them.
const char* ProgressionStatusName(ProgressionStatus status);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

class SecondAnalyticsService {
public:
    virtual ~SecondAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) = 0;
};

class SecondAnalytics {
public:
    // The service must outlive its use; null uninstalls it.
    static void SetService(SecondAnalyticsService* service);
    static SecondAnalyticsService* service();

    static void Initialize();
    static void NewProgressionEvent(ProgressionStatus status, std::string_view progression);
    static void NewAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);
};

}  // namespace ph

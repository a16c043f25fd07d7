#pragma once
// The second analytics service: started once, then level progression events (a status and one
// progression name) and ad events (action, ad type, the SDK's name and a placement). Events sent
// before Initialize are dropped with a warning, as the service does.
#include <string>
#include <string_view>

namespace ph::platform {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AdAction {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};
enum class AdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};

// The enumeration names ("Start", "FailedShow", "RewardedVideo"), which game code also builds
// analytics event names from.
const char* ProgressionStatusName(ProgressionStatus status);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

class SecondAnalyticsSdk {
public:
    virtual ~SecondAnalyticsSdk() = default;

    // Starts the service with the game key and secret key of the account settings.
    virtual void Initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, std::string_view progression01) = 0;
    virtual void NewAdEvent(AdAction action, AdType type, std::string_view sdkName,
                            std::string_view placement) = 0;
};

}  // namespace ph::platform

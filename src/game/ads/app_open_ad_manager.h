#pragma once
// The app-open ad: a full-screen ad of the ad network shown a few seconds after start and every
// time the player comes back from the background, unless the game's own full-screen ad or the
// review dialog is what they come back from. Those announce themselves through
// `isInterstialAdPresent` just before they cover the screen; the next resume consumes it.
//
// Only the engine drives this component: its first frame, the pause and resume notifications and
// its delayed calls. The SDK raises the ad's events on its own thread; the two on-screen flags are
// set there at once (hence atomic), everything else runs on the main thread at the next frame.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "platform/ads/mobile_ads_sdk.h"

namespace ph {

class AppOpenAdManager : public Component {
public:
    using UtcClock = std::chrono::system_clock;

    // Set by whoever is about to cover the screen with a full-screen ad or dialog; cleared by the next
    // resume.
    static inline bool isInterstialAdPresent = false;
    // An app-open ad is on screen.
    static inline std::atomic<bool> isShowingAd{false};

    // The ad unit: an account setting; left empty, it is taken from the settings file at the first frame.
    std::string AD_UNIT_ID;
    std::shared_ptr<platform::mobileads::AppOpenAd> ad;
    UtcClock::time_point loadTime;  // when `ad` finished loading
    bool toggle = true;             // false for a second after each show

    static constexpr CallName kShowAppOpenAd{"ShowAppOpenAd"};
    static constexpr CallName kAppOpenToggle{"AppOpenToggle"};
    static constexpr float kFirstLaunchDelay = 8.0f;
    static constexpr float kLaunchDelay = 5.0f;
    static constexpr float kToggleSeconds = 1.0f;
    // An ad older than this is not shown: it is destroyed and a fresh one loaded.
    static constexpr std::chrono::hours kMaxAdAge{4};
    // The UTC wall clock; tests move it forward.
    static inline UtcClock::time_point (*utcNow)() = [] { return UtcClock::now(); };

    const MethodTable& Methods() const override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void ShowAppOpenAd();
    void AppOpenToggle();
    void LoadAppOpenAd();
    // An ad is held and is less than kMaxAdAge old.
    bool IsAdAvailable() const;

private:
    // Attached once per ad, however often a show is tried with it.
    void Watch(const std::shared_ptr<platform::mobileads::AppOpenAd>& watched);
    void OnLoaded(std::shared_ptr<platform::mobileads::AppOpenAd> loaded);
    // `raised` is the ad that raised the event (it may no longer be `ad`).
    void DropAd(const std::weak_ptr<platform::mobileads::AppOpenAd>& raised);

    platform::mobileads::MobileAdsSdk* sdk_ = nullptr;
    std::weak_ptr<platform::mobileads::AppOpenAd> watched_;
};

}  // namespace ph

#pragma once
// The settings file of the SDKs: account settings (ad unit identifiers, the second ad network's SDK
// key, the analytics projects), the two link settings, and how the local stand-ins behave (load
// latency, fill rate, errors, ad durations, failing services). Every default lives here, in
// platform_settings.cpp; docs/platform.md lists every key.
//
// Account settings are secrets of the publisher's accounts: nothing here or in the stand-ins ever
// writes them to the log, not even inside an error about the file.
#include <string>
#include <vector>

namespace ph::platform {

// The ad unit identifiers of the ad network (one per ad object, plus the app-open ad).
struct AdNetworkAccount {
    std::string bannerId;
    std::string rectBannerId;
    std::string interstitialCustomId;
    std::string interstitialHighId;
    std::string interstitialMediumId;
    std::string interstitialLowId;
    std::string rewardedId;
    std::string appOpenId;
};

struct SecondAdNetworkAccount {
    std::string sdkKey;
    std::string interstitialId;
    std::string rewardedId;
    std::string bannerId;
    std::string mrecId;
};

struct AnalyticsAccount {
    std::string projectId;  // the analytics service's project
    std::string gameKey;    // the second analytics service's game key
    std::string secretKey;  // and its secret key
};

struct AccountSettings {
    AdNetworkAccount adNetwork;
    SecondAdNetworkAccount secondAdNetwork;
    AnalyticsAccount analytics;
};

struct LinkSettings {
    std::string privacyPolicy;
    std::string moreGames;
};

// How one ad format of a stand-in network answers. Loads: the first `failFirst` loads fail, every
// later one fills with probability `fillRate`; either way the answer comes `loadSeconds` after the
// request. Showing (full-screen formats): the ad counts down `showSeconds` (for a rewarded ad, the
// watch time that earns the reward), the close button appears after `closeButtonAfter` seconds (at
// the latest when the countdown ends), and with `autoCloseAfter` >= 0 the ad closes itself that
// long after the countdown ended.
struct AdFormatBehaviour {
    float loadSeconds = 0.5f;
    float fillRate = 1.0f;
    int failFirst = 0;
    int errorCode = 3;
    std::string errorMessage = "No fill.";
    double revenue = 0.01;  // per paid impression, in currency units
    std::string currency = "USD";
    float showSeconds = 5.0f;
    float closeButtonAfter = 5.0f;
    float autoCloseAfter = -1.0f;
    bool failShow = false;
    int showErrorCode = 0;
    std::string showErrorMessage = "The ad could not be shown.";
    std::string rewardType = "coins";
    double rewardAmount = 1.0;
};

struct AdNetworkBehaviour {
    std::string name;             // shown on the ad card
    std::string mediatedNetwork;  // the network said to have filled (response info / ad info)
    float initSeconds = 0.3f;
    AdFormatBehaviour banner;
    AdFormatBehaviour rectBanner;  // the medium rectangle (the second network calls it MREC)
    AdFormatBehaviour interstitial;
    AdFormatBehaviour rewarded;
    AdFormatBehaviour appOpen;  // the ad network only
};

struct AnalyticsBehaviour {
    std::string dependencyStatus = "Available";  // a dependency status name, see analytics_sdk.h
    float dependencyCheckSeconds = 0.0f;         // 0: answers at the next frame
};

struct ReviewBehaviour {
    float requestSeconds = 0.3f;
    std::string requestError;            // "" succeeds; else the error name the request fails with
    std::string launchError;             // "" shows the rating dialog; else the launch fails with this name
    float dialogAutoCloseAfter = -1.0f;  // >= 0: the dialog closes itself (headless demos)
};

struct HapticsBehaviour {
    bool useDevice = true;  // rumble a game controller or haptic device when one is attached
    int popMilliseconds = 40;
    float popStrength = 0.6f;
};

struct StandInSettings {
    unsigned seed = 1;  // the stand-ins' own random numbers (fill draws); never the game's
    AdNetworkBehaviour adNetwork;
    AdNetworkBehaviour secondAdNetwork;
    AnalyticsBehaviour analytics;
    ReviewBehaviour review;
    HapticsBehaviour haptics;
};

struct PlatformSettings {
    AccountSettings account;
    LinkSettings links;
    StandInSettings standIn;

    static PlatformSettings Defaults();
    // Reads the file at `path` over the defaults; "" gives the defaults. A missing or malformed
    // file, an unknown key or a value of the wrong kind or out of range is logged (by file and key,
    // never by value) and the default stays. A file that is not valid JSON, holds a number too large
    // to read or nests deeper than a settings file ever does is not used at all.
    static PlatformSettings Load(const std::string& path);
    // The same from text; problems are also returned for tests. `source` names the file in the log.
    static PlatformSettings Parse(const std::string& text, std::vector<std::string>* problems = nullptr,
                                  const std::string& source = "");
    // The file named by Application::settingsPath().
    static PlatformSettings LoadFromApplication();

    // Every account setting's value, for the check that none ever reaches the log.
    std::vector<std::string> AccountValues() const;
};

// Every key as "section.name" with its default as JSON text, in file order; docs and tests read it.
struct SettingsKey {
    std::string key;
    std::string defaultValue;
    bool secret;
};
std::vector<SettingsKey> DescribeSettingsKeys();

}  // namespace ph::platform

#pragma once
// Whether one of the networks' full-screen ads covers the game, as the adapters know it: from the
// moment they hand an ad to their SDK until the SDK reports it closed or unable to show. A screen
// that animates what the player should see (the bars of the level-complete screen) waits for it.
namespace ph {

class FullScreenAds {
public:
    enum class Source {
        AdNetworkInterstitial,
        AdNetworkRewarded,
        SecondInterstitial,
        SecondRewarded,
        kCount
    };

    // Main thread. Idempotent, so a callback that comes twice cannot leave the screen marked covered.
    static void SetCovering(Source source, bool covering);
    // An ad of ours or the app-open ad is on the screen.
    static bool OnScreen();
    // Tests: nothing covers the screen.
    static void Reset();
};

}  // namespace ph

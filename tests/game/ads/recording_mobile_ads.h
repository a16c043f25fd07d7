#pragma once
// The ad network stand-in with a recorder in front of it, connected for the adapters: every piece
// of work handed to the main thread is numbered where it is handed over (on the SDK's thread) and
// checked where it runs (on the main thread, in the same order); every ad object the adapters get
// is remembered weakly, so a test can count how many are still alive.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/ads/ad_sdks.h"
#include "platform/ads/mobile_ads_stand_in.h"

namespace ph::testing {

class RecordingMobileAds final : public platform::mobileads::MobileAdsSdk {
public:
    using Sdk = platform::mobileads::MobileAdsSdk;

    explicit RecordingMobileAds(platform::mobileads::MobileAdsStandIn& inner)
        : inner_(inner), mainThread_(std::this_thread::get_id()) {
        AdSdks::Connect(static_cast<Sdk*>(this));
    }
    ~RecordingMobileAds() override { AdSdks::Connect(static_cast<Sdk*>(nullptr)); }

    void Initialize(std::function<void(const platform::mobileads::InitializationStatus&)> done) override {
        inner_.Initialize(
            [this, done = std::move(done)](const platform::mobileads::InitializationStatus& status) {
                if (onInitialized) onInitialized();
                done(status);
            });
    }
    bool isInitialized() const override { return inner_.isInitialized(); }

    void ExecuteInUpdate(std::function<void()> work) override {
        const std::uint64_t number = handedOver_++;
        if (!inner_.OnSdkThread()) handedOverElsewhere_++;
        inner_.ExecuteInUpdate([this, number, work = std::move(work)] {
            if (std::this_thread::get_id() != mainThread_) ranOffMain_++;
            if (number != ran_) ranOutOfOrder_++;
            ran_ = number + 1;
            work();
        });
    }

    std::shared_ptr<platform::mobileads::BannerView> CreateBannerView(
        const std::string& unit, platform::mobileads::AdSize size,
        platform::mobileads::AdPosition position) override {
        auto view = Remember(inner_.CreateBannerView(unit, size, position));
        if (onBannerCreated) onBannerCreated(*view);
        return view;
    }
    std::shared_ptr<platform::mobileads::InterstitialAd> CreateInterstitialAd(
        const std::string& unit) override {
        auto ad = Remember(inner_.CreateInterstitialAd(unit));
        if (onFullScreenAdCreated) onFullScreenAdCreated(*ad);
        return ad;
    }
    std::shared_ptr<platform::mobileads::RewardedAd> CreateRewardedAd(const std::string& unit) override {
        auto ad = Remember(inner_.CreateRewardedAd(unit));
        if (onFullScreenAdCreated) onFullScreenAdCreated(*ad);
        if (onRewardedAdCreated) onRewardedAdCreated(*ad);
        return ad;
    }
    void LoadAppOpenAd(const std::string& unit, platform::mobileads::ScreenOrientation orientation,
                       const platform::mobileads::AdRequest& request,
                       platform::mobileads::AdLoadCallback<platform::mobileads::AppOpenAd> done) override {
        inner_.LoadAppOpenAd(
            unit, orientation, request,
            [this, done = std::move(done)](std::shared_ptr<platform::mobileads::AppOpenAd> ad,
                                           std::optional<platform::mobileads::LoadAdError> error) {
                if (ad) Remember(ad);
                if (onAppOpenAnswered) onAppOpenAnswered(ad.get(), error);
                done(std::move(ad), std::move(error));
            });
    }

    // Ad objects handed out (app-open ads: loaded) that something still holds.
    int liveAds() {
        std::lock_guard lock(mutex_);
        int live = 0;
        for (const auto& ad : ads_) live += ad.expired() ? 0 : 1;
        return live;
    }
    int adsHandedOut() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(ads_.size());
    }
    std::uint64_t handedOver() const { return handedOver_; }
    std::uint64_t ran() const { return ran_; }
    int handedOverElsewhere() const { return handedOverElsewhere_; }  // not from the SDK's thread
    int ranOffMain() const { return ranOffMain_; }
    int ranOutOfOrder() const { return ranOutOfOrder_; }

    // Called on the main thread with every ad object made, before the game has it.
    std::function<void(platform::mobileads::FullScreenAd&)> onFullScreenAdCreated;
    std::function<void(platform::mobileads::RewardedAd&)> onRewardedAdCreated;
    std::function<void(platform::mobileads::BannerView&)> onBannerCreated;
    // Called on the SDK's thread before the game hears of it: the initialisation, and every
    // app-open load's answer (the ad, or null and the error).
    std::function<void()> onInitialized;
    std::function<void(platform::mobileads::AppOpenAd*,
                       const std::optional<platform::mobileads::LoadAdError>&)>
        onAppOpenAnswered;

private:
    template <class Ad>
    std::shared_ptr<Ad> Remember(std::shared_ptr<Ad> ad) {
        std::lock_guard lock(mutex_);
        ads_.push_back(ad);
        return ad;
    }

    platform::mobileads::MobileAdsStandIn& inner_;
    std::thread::id mainThread_;
    std::atomic<std::uint64_t> handedOver_{0};
    std::uint64_t ran_ = 0;  // main thread only
    std::atomic<int> handedOverElsewhere_{0};
    int ranOffMain_ = 0;
    int ranOutOfOrder_ = 0;
    std::mutex mutex_;
    std::vector<std::weak_ptr<void>> ads_;
};

}  // namespace ph::testing

#pragma once
// What the stand-in SDKs put over the game: at most one modal at a time (a full-screen ad or the
// rating dialog) and any number of banners. It is a pointer router above the UI: while a modal is
// up it takes every press, so nothing behind it can be tapped; otherwise it takes only presses on
// a visible banner. Its state is logic on unscaled game time; OverlayView draws it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "platform/ads/ad_overlay.h"
#include "platform/overlay/overlay_layout.h"
#include "platform/review/dialog_overlay.h"

namespace ph {
class Input;
}

namespace ph::platform {

struct BannerState {
    int id = 0;
    BannerSpec spec;
    bool visible = false;
    Rect rect;  // where it is on the current screen
};

class OverlayPresenter : public PointerRouter, public AdOverlay, public DialogOverlay {
public:
    // Above the UI's routers, so an ad on screen takes the press before any button behind it.
    static constexpr int kPointerPriority = 1000;

    using AdHooks = platform::AdHooks;

    OverlayPresenter() = default;
    ~OverlayPresenter() override;

    // Registers with the input system as a router (and leaves the previous one).
    void AttachInput(Input* input);

    // False (and nothing shown) while another modal is up.
    bool PresentAd(FullScreenAdSpec spec, AdHooks hooks) override;
    bool PresentRatingDialog(float autoCloseAfter,
                             std::function<void(const RatingDialog&)> onClosed) override;
    bool modalShown() const { return ad_ || dialog_; }
    const FullScreenAdSession* currentAd() const { return ad_.get(); }
    const RatingDialog* currentDialog() const { return dialog_.get(); }

    int AddBanner(BannerSpec spec, std::function<void()> onClicked) override;
    void SetBannerVisible(int id, bool visible) override;
    void RemoveBanner(int id) override;
    // Every banner with its rect on the current screen.
    std::vector<BannerState> banners() const;
    // Calls f(const BannerState&) for each banner without making a list (the view reads them every
    // frame).
    template <class F>
    void ForEachBanner(F&& f) const {
        for (const Banner& b : banners_) f(BannerState{b.id, b.spec, b.visible, BannerRect(b.spec)});
    }

    // Unscaled seconds; counts the modal down and carries out what that brings about.
    void Advance(float seconds);

    bool RoutePointer(const PointerEvent& event) override;
    // A press and release at one point, through RoutePointer; returns whether it was claimed.
    bool Tap(glm::vec2 point);

    // The layouts on the current screen.
    static AdCardLayout CurrentAdLayout();
    static RatingDialogLayout CurrentDialogLayout();

private:
    struct Banner {
        int id;
        BannerSpec spec;
        bool visible;
        std::function<void()> onClicked;
    };
    void CloseAd();
    void FinishDialog();
    void TapModal(glm::vec2 down, glm::vec2 up);
    Rect BannerRect(const BannerSpec& spec) const;

    std::unique_ptr<FullScreenAdSession> ad_;
    AdHooks adHooks_;
    std::unique_ptr<RatingDialog> dialog_;
    std::function<void(const RatingDialog&)> dialogClosed_;
    std::vector<Banner> banners_;
    int nextBannerId_ = 1;
    Input* input_ = nullptr;

    // The press being followed: where it went down, and whether it fell on the modal or a banner.
    glm::vec2 downAt_{0.0f};
    int pressedBanner_ = 0;
    bool pressOnModal_ = false;
};

}  // namespace ph::platform

/*
 * Holds the modal and the banners, and turns time and pointer events into their callbacks. Both
 * ways a modal can end, a countdown in Advance or a tap in TapModal, go through CloseAd or
 * FinishDialog, which empty the members before calling out. RoutePointer remembers where a press
 * began, so the release acts only on what was pressed. Rectangles are worked out from the current
 * screen size at each use, so a resize needs no update here.
 */
#include "platform/overlay/overlay_presenter.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace ph::platform {

// Attaching null leaves the current router list without joining another, so a live input system is
// not left pointing at a destroyed presenter.
OverlayPresenter::~OverlayPresenter() {
    AttachInput(nullptr);
}

void OverlayPresenter::AttachInput(Input* input) {
    // The input system may have gone first (it is the app's); then there is nothing to leave.
    if (input_ && Input::Current() == input_) input_->RemoveRouter(this);
    input_ = input;
    if (input_) input_->AddRouter(this, kPointerPriority);
}

bool OverlayPresenter::PresentAd(FullScreenAdSpec spec, AdHooks hooks) {
    if (modalShown()) return false;
    ad_ = std::make_unique<FullScreenAdSession>(std::move(spec));
    adHooks_ = std::move(hooks);
    // A press that began on an earlier modal must not count as a tap on this one when it is
    // released.
    pressOnModal_ = false;
    return true;
}

bool OverlayPresenter::PresentRatingDialog(float autoCloseAfter,
                                           std::function<void(const RatingDialog&)> onClosed) {
    if (modalShown()) return false;
    dialog_ = std::make_unique<RatingDialog>(autoCloseAfter);
    dialogClosed_ = std::move(onClosed);
    pressOnModal_ = false;
    return true;
}

int OverlayPresenter::AddBanner(BannerSpec spec, std::function<void()> onClicked) {
    const int id = nextBannerId_++;
    banners_.push_back({id, std::move(spec), false, std::move(onClicked)});
    return id;
}

void OverlayPresenter::SetBannerVisible(int id, bool visible) {
    for (Banner& b : banners_)
        if (b.id == id) b.visible = visible;
}

void OverlayPresenter::RemoveBanner(int id) {
    std::erase_if(banners_, [id](const Banner& b) { return b.id == id; });
    // Ids start at 1, so 0 stands for no banner pressed.
    if (pressedBanner_ == id) pressedBanner_ = 0;
}

std::vector<BannerState> OverlayPresenter::banners() const {
    std::vector<BannerState> out;
    ForEachBanner([&](const BannerState& banner) { out.push_back(banner); });
    return out;
}

Rect OverlayPresenter::BannerRect(const BannerSpec& spec) const {
    return OverlayLayout::Anchored(spec.sizePoints, spec.anchor, Screen::width(), Screen::height());
}

AdCardLayout OverlayPresenter::CurrentAdLayout() {
    return OverlayLayout::AdCard(Screen::width(), Screen::height());
}

RatingDialogLayout OverlayPresenter::CurrentDialogLayout() {
    return OverlayLayout::RatingDialog(Screen::width(), Screen::height());
}

void OverlayPresenter::Advance(float seconds) {
    if (ad_) {
        const FullScreenAdSession::Step step = ad_->Advance(seconds);
        // The reward is reported before the close when one step brings both. The ad is still up
        // during this hook, so presenting another modal from it is refused.
        if (step.rewardEarned && adHooks_.onRewardEarned) adHooks_.onRewardEarned();
        if (step.closed) CloseAd();
    }
    if (dialog_ && dialog_->Advance(seconds)) FinishDialog();
}

void OverlayPresenter::CloseAd() {
    // Out of the member first: the hook may present the next ad.
    std::unique_ptr<FullScreenAdSession> ended = std::move(ad_);
    AdHooks hooks = std::move(adHooks_);
    // A moved-from std::function has no guaranteed state, so the hooks are emptied explicitly.
    adHooks_ = {};
    if (hooks.onClosed) hooks.onClosed(*ended);
}

void OverlayPresenter::FinishDialog() {
    // As in CloseAd, modalShown() is already false when the hook runs, so it may present the next
    // modal.
    std::unique_ptr<RatingDialog> ended = std::move(dialog_);
    auto hook = std::move(dialogClosed_);
    dialogClosed_ = nullptr;
    if (hook) hook(*ended);
}

void OverlayPresenter::TapModal(glm::vec2 down, glm::vec2 up) {
    // Both ends of the press must lie in the same rectangle; sliding off a button before letting
    // go cancels the tap.
    auto on = [&](const Rect& r) { return r.Contains(down) && r.Contains(up); };
    if (ad_) {
        if (on(CurrentAdLayout().closeButton) && ad_->Close()) CloseAd();
        return;
    }
    if (dialog_) {
        const RatingDialogLayout layout = CurrentDialogLayout();
        for (int i = 0; i < 5; ++i)
            if (on(layout.stars[i])) dialog_->PickStars(i + 1);
        if (on(layout.notNow)) dialog_->Dismiss();
        if (on(layout.submit)) dialog_->Submit();
        // Checked once after all the buttons, so whichever of them closed the dialog, its hook
        // runs from here.
        if (!dialog_->open()) FinishDialog();
    }
}

// The result of Down says whether the overlay claims the press; a press on neither a modal nor a
// visible banner returns false and is left to others.
bool OverlayPresenter::RoutePointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            downAt_ = event.position;
            pressedBanner_ = 0;
            pressOnModal_ = false;
            if (modalShown()) {
                pressOnModal_ = true;
                return true;
            }
            // The last banner added is drawn on top, so it is the one hit.
            for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
                if (it->visible && BannerRect(it->spec).Contains(event.position)) {
                    pressedBanner_ = it->id;
                    return true;
                }
            }
            return false;
        case PointerPhase::Up:
            if (pressOnModal_) {
                pressOnModal_ = false;
                TapModal(downAt_, event.position);
            } else if (pressedBanner_ != 0) {
                // Cleared before the callback, so nothing of this press is left if the callback
                // changes the banners.
                const int id = std::exchange(pressedBanner_, 0);
                for (const Banner& b : banners_) {
                    if (b.id == id && b.visible && BannerRect(b.spec).Contains(event.position)) {
                        // Called through a copy because the callback may remove its own banner,
                        // which would destroy the stored function while it runs. The break matters
                        // for the same reason: the loop's iterators may no longer be valid.
                        auto clicked = b.onClicked;
                        if (clicked) clicked();
                        break;
                    }
                }
            }
            return true;
        case PointerPhase::Move:
            return true;
        case PointerPhase::Cancel:
            pressOnModal_ = false;
            pressedBanner_ = 0;
            return true;
    }
    return false;
}

bool OverlayPresenter::Tap(glm::vec2 point) {
    const bool claimed = RoutePointer({PointerPhase::Down, point, 0});
    if (claimed) RoutePointer({PointerPhase::Up, point, 0});
    return claimed;
}

}  // namespace ph::platform

/*
 * Draws the presenter's state and mirrors it as scene objects, two separate paths that share the
 * presenter and OverlayLayout's rectangles. Paint runs from the UI pass's overlay hook and works
 * in screen pixels. Sync runs at construction and in each Render slot, and converts the same
 * rectangles to canvas reference units for the objects. The view decides nothing itself: it reads
 * the ad, the dialog and the banners afresh each time, and keeps only handles to the objects it
 * made.
 */
#include "platform/overlay/overlay_view.h"

#include <algorithm>
#include <string>

#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_pass.h"
#include "platform/overlay/overlay_presenter.h"

namespace ph::platform {
namespace {

const Color kCream = Color::Hex("#FFF4E0");
const Color kInk = Color::Hex("#4A3426");
const Color kNight = Color::Hex("#2B2340");
const Color kGold = Color::Hex("#F5B942");
const Color kGreen = Color::Hex("#6CC070");
const Color kMuted = Color::Hex("#B9AC9A");
const Color kAdBlue = Color::Hex("#5B8DEF");

// Screen pixels per reference pixel of the 1080x1920 canvas, for text sizes and panel borders.
float CanvasScale() {
    // On 720 x 1280 this is 2/3. With the 1080 x 1920 reference, one layout point equals 3
    // reference pixels, which is how the point sizes of OverlayLayout and the pixel sizes below
    // fit together.
    return std::min(Screen::width() / Canvas::kReferenceSize.x, Screen::height() / Canvas::kReferenceSize.y);
}

// Takes `by` off all four sides, so the size shrinks by twice that: 50 off a 180 square leaves 80.
Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, r.w - 2.0f * by, r.h - 2.0f * by};
}

void Art(UiPainter& painter, const char* name, const Rect& rect, const Color& color) {
    painter.DrawSprite(*Sprites::Get(name), rect, color, CanvasScale());
}

// The small "AD" tag every ad carries.
void AdBadge(UiPainter& painter, glm::vec2 topLeft, float s) {
    const Rect badge{topLeft.x, topLeft.y, 96.0f * s, 52.0f * s};
    Art(painter, "RoundedRectSmall", badge, kGold);
    painter.DrawText("AD", badge, 36.0f * s, kInk, TextAnchor::MiddleCenter, true);
}

void PaintBanner(UiPainter& painter, const BannerState& banner, float s) {
    if (banner.spec.background) {
        // The background strip spans the whole screen width, not just the banner, and shares the
        // banner's height.
        const Rect strip{0.0f, banner.rect.y, static_cast<float>(Screen::width()), banner.rect.h};
        painter.FillRect(strip, *banner.spec.background);
    }
    // The limit is in reference pixels: a 50-point banner is 150 high and gets the one-line form,
    // while a 250-point one is 750 high and gets the icon with the label below it.
    const bool large = banner.rect.h > 200.0f * s;
    Art(painter, "RoundedRectSmall", banner.rect, Color::Hex("#EAF1FF"));
    const float pad = 12.0f * s;
    AdBadge(painter,
            {banner.rect.x + pad, banner.rect.y + (large ? pad : (banner.rect.h - 52.0f * s) * 0.5f)}, s);
    const std::string label = banner.spec.label + " \xC2\xB7 " + banner.spec.networkName;
    if (large) {
        const Rect icon{banner.rect.center().x - 90.0f * s, banner.rect.center().y - 90.0f * s, 180.0f * s,
                        180.0f * s};
        Art(painter, "Circle", icon, kAdBlue);
        Art(painter, "PlayTriangle", Inset(icon, 50.0f * s), Color::White());
        painter.DrawText(label,
                         {banner.rect.x, banner.rect.y + banner.rect.h - 80.0f * s, banner.rect.w, 64.0f * s},
                         36.0f * s, kInk, TextAnchor::MiddleCenter, true);
    } else {
        // Room for the badge and a pad on both sides of it: 96 + 2 * 12 = 120 reference pixels.
        // The label's width gives up one more pad at the right.
        const float left = 96.0f * s + 2.0f * pad;
        painter.DrawText(label,
                         {banner.rect.x + left, banner.rect.y, banner.rect.w - left - pad, banner.rect.h},
                         34.0f * s, kInk, TextAnchor::MiddleLeft, true);
    }
}

void PaintAd(UiPainter& painter, const FullScreenAdSession& ad, float s) {
    const AdCardLayout l = OverlayPresenter::CurrentAdLayout();
    painter.FillRect(l.backdrop, kNight);
    Art(painter, "RoundedPanel", l.card, kCream);
    AdBadge(painter, {l.card.x + 40.0f * s, l.card.y + 40.0f * s}, s);
    painter.DrawText(ad.TitleText(), l.title, 64.0f * s, kInk, TextAnchor::MiddleCenter, true);
    const char* kind = ad.spec().kind == FullScreenAdKind::Rewarded  ? "Rewarded video"
                       : ad.spec().kind == FullScreenAdKind::AppOpen ? "App-open ad"
                                                                     : "Interstitial";
    const Rect subtitle{l.title.x, l.title.y + l.title.h, l.title.w, 56.0f * s};
    painter.DrawText(kind, subtitle, 44.0f * s, kMuted, TextAnchor::MiddleCenter);
    // The "video": centred between the subtitle and the countdown.
    const float icon = 280.0f * s;
    // The countdown text is drawn 40 below its layout rectangle, so the same 40 is added here to
    // find the true gap. At 1080 x 1920 the subtitle ends at 593.6 and the countdown starts at
    // 940, so the icon is centred at 766.8 and spans 626.8 to 906.8.
    const float between = (subtitle.y + subtitle.h + l.countdown.y + 40.0f * s) * 0.5f;
    const Rect play{l.card.center().x - icon * 0.5f, between - icon * 0.5f, icon, icon};
    Art(painter, "Circle", play, kAdBlue);
    Art(painter, "PlayTriangle", Inset(play, 80.0f * s), Color::White());
    painter.DrawText(ad.CountdownText(),
                     {l.countdown.x, l.countdown.y + 40.0f * s, l.countdown.w, l.countdown.h}, 56.0f * s,
                     kInk, TextAnchor::MiddleCenter, true);
    // The hint goes away as soon as the reward is earned, even if the ad is still up.
    if (ad.spec().kind == FullScreenAdKind::Rewarded && !ad.rewardEarned()) {
        painter.DrawText("Watch to the end to earn the reward",
                         {l.card.x + 48.0f * s, l.countdown.y + l.countdown.h + 80.0f * s,
                          l.card.w - 96.0f * s, 120.0f * s},
                         40.0f * s, kInk, TextAnchor::MiddleCenter);
    }
    // Progress along the bottom of the card.
    const Rect track{l.card.x + 48.0f * s, l.card.y + l.card.h - 88.0f * s, l.card.w - 96.0f * s, 24.0f * s};
    // An ad with no show time counts as finished, which also avoids dividing by zero. The clamp
    // keeps the bar inside its track when the ad stays up past its time.
    const float done =
        ad.spec().showSeconds > 0.0f ? std::clamp(ad.elapsed() / ad.spec().showSeconds, 0.0f, 1.0f) : 1.0f;
    Art(painter, "Pill", track, Color::Hex("#E8DCC8"));
    // The bar is never narrower than it is high, so early progress shows as a dot. At 1080 x 1920
    // the track is 840 wide: 1% would be 8.4 and is drawn as 24. At exactly 0 nothing is drawn.
    if (done > 0.0f)
        Art(painter, "Pill", {track.x, track.y, std::max(track.h, track.w * done), track.h}, kGold);
    if (ad.closeButtonVisible()) {
        Art(painter, "Circle", l.closeButton, Color::Hex("#1A1526"));
        // 28% off each side leaves the cross 44% of the button's width.
        Art(painter, "Cross", Inset(l.closeButton, l.closeButton.w * 0.28f), Color::White());
    }
}

void PaintDialog(UiPainter& painter, const RatingDialog& dialog, float s) {
    const RatingDialogLayout l = OverlayPresenter::CurrentDialogLayout();
    painter.FillRect(l.backdrop, Color(0.0f, 0.0f, 0.0f, 0.55f));
    Art(painter, "RoundedPanel", l.panel, kCream);
    painter.DrawText("Enjoying Pawhaven?", l.title, 56.0f * s, kInk, TextAnchor::MiddleCenter, true);
    // Star i stands for a rating of i + 1, so 3 stars light indices 0 to 2.
    for (int i = 0; i < 5; ++i)
        Art(painter, "Star", l.stars[i], i < dialog.stars() ? kGold : Color::Hex("#D9CDBB"));
    Art(painter, "PillRim", l.notNow, Color::Hex("#E8DCC8"));
    painter.DrawText("Not now", l.notNow, 40.0f * s, kInk, TextAnchor::MiddleCenter, true);
    // Only the colour depends on the rating; TapModal passes a tap on Submit to the dialog either
    // way.
    Art(painter, "PillRim", l.submit, dialog.stars() > 0 ? kGreen : kMuted);
    painter.DrawText("Submit", l.submit, 40.0f * s, Color::White(), TextAnchor::MiddleCenter, true);
}

// Spaces are removed from the label only, so "Medium Rectangle" becomes "MediumRectangle" in the
// object's path; the network name is kept as it is. The automation paths rely on this form.
std::string BannerObjectName(const BannerState& banner) {
    std::string label = banner.spec.label;
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    return label + "_" + banner.spec.networkName;
}

}  // namespace

// Parents are created before their children, since Child needs the parent's transform. Without a
// UI pass no paint hook is registered, but the objects are still made and kept in step. The
// closing Sync places them at once instead of waiting for the first Render slot.
OverlayView::OverlayView(Runtime& runtime, OverlayPresenter& presenter, UiPass* ui)
    : runtime_(runtime), presenter_(presenter), ui_(ui) {
    GameObject* root = GameObject::Create(kRootName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    DontDestroyOnLoad(root);
    root_ = Handle<GameObject>(root);
    ad_ = Handle<GameObject>(Child(root, "Ad"));
    close_ = Handle<GameObject>(Child(ad_.get(), "CloseButton"));
    dialog_ = Handle<GameObject>(Child(root, "RatingDialog"));
    for (int i = 0; i < 5; ++i)
        stars_[i] = Handle<GameObject>(Child(dialog_.get(), ("Star" + std::to_string(i + 1)).c_str()));
    notNow_ = Handle<GameObject>(Child(dialog_.get(), "NotNow"));
    submit_ = Handle<GameObject>(Child(dialog_.get(), "Submit"));
    runtime_.AddSystem(FrameRole::Overlay, this);
    if (ui_) overlayId_ = ui_->AddOverlay([this](UiPainter& painter) { Paint(presenter_, painter); });
    Sync();
}

// The paint hook captures this view and the runtime holds a pointer to it, so both registrations
// are withdrawn before the view goes. The root may already have been destroyed, hence the check on
// its handle.
OverlayView::~OverlayView() {
    if (ui_) ui_->RemoveOverlay(overlayId_);
    runtime_.RemoveSystem(this);
    if (GameObject* root = root_.get()) Destroy(root);
}

GameObject* OverlayView::Child(GameObject* parent, const char* name) {
    GameObject* child = GameObject::Create(name, &parent->transform);
    child->AddComponent<RectTransform>();
    // Starts inactive; Sync switches it on when the presenter has something to show.
    child->SetActive(false);
    return child;
}

// Turns a top-left, y-down pixel rectangle into an offset from the canvas centre. On 720 x 1280
// the close button is 96 square with its centre at (648, 72); with a scale of 2/3 that becomes the
// offset (432, 852) and a size of 144.
void OverlayView::Place(GameObject* object, const Rect& rect, float canvasScale) {
    auto* t = object->GetComponent<RectTransform>();
    const glm::vec2 c = rect.center();
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    // Reference pixels from the canvas centre, y up.
    t->Place({0.5f, 0.5f}, {(c.x - W * 0.5f) / canvasScale, (H * 0.5f - c.y) / canvasScale},
             {rect.w / canvasScale, rect.h / canvasScale});
}

void OverlayView::RunSlot(FrameSlot slot) {
    if (slot == FrameSlot::Render) Sync();
}

void OverlayView::Sync() {
    GameObject* root = root_.get();
    if (!root) return;
    const float scale = CanvasScale();
    // A child placed under a child keeps its screen rect: Place works from the canvas centre, and
    // the parents here span the whole canvas.
    auto whole = [&](GameObject* o) { o->GetComponent<RectTransform>()->Stretch(); };

    const FullScreenAdSession* ad = presenter_.currentAd();
    if (GameObject* o = ad_.get()) {
        o->SetActive(ad != nullptr);
        whole(o);
    }
    if (GameObject* o = close_.get()) {
        o->SetActive(ad && ad->closeButtonVisible());
        Place(o, OverlayPresenter::CurrentAdLayout().closeButton, scale);
    }
    const RatingDialog* dialog = presenter_.currentDialog();
    if (GameObject* o = dialog_.get()) {
        o->SetActive(dialog != nullptr);
        whole(o);
    }
    const RatingDialogLayout layout = OverlayPresenter::CurrentDialogLayout();
    // The stars and buttons stay switched on themselves; showing and hiding happens on the dialog
    // object above them. They are placed even while no dialog is up, so their rectangles are
    // current when one appears.
    for (int i = 0; i < 5; ++i)
        if (GameObject* o = stars_[i].get()) Place(o, layout.stars[i], scale), o->SetActive(true);
    if (GameObject* o = notNow_.get()) Place(o, layout.notNow, scale), o->SetActive(true);
    if (GameObject* o = submit_.get()) Place(o, layout.submit, scale), o->SetActive(true);

    // Banners: one object per visible banner, made and dropped as they come and go.
    seen_.clear();
    presenter_.ForEachBanner([&](const BannerState& banner) {
        if (!banner.visible) return;
        seen_.push_back(banner.id);
        // A new id gets an empty handle here. Testing the handle rather than the map entry also
        // makes the object again if something else destroyed it.
        Handle<GameObject>& handle = banners_[banner.id];
        if (!handle.get()) {
            GameObject* o = GameObject::Create(BannerObjectName(banner), &root->transform);
            o->AddComponent<RectTransform>();
            handle = Handle<GameObject>(o);
        }
        Place(handle.get(), banner.rect, scale);
    });
    // Drops the objects of banners that were removed or hidden, as neither kind reached seen_. The
    // iterator moves on either by ++it or by the result of erase, because erasing invalidates the
    // old one.
    for (auto it = banners_.begin(); it != banners_.end();) {
        if (std::find(seen_.begin(), seen_.end(), it->first) != seen_.end()) {
            ++it;
            continue;
        }
        if (GameObject* o = it->second.get()) Destroy(o);
        it = banners_.erase(it);
    }
}

// Banners are painted in the order they were added, so the last lies on top, matching the reverse
// search in RoutePointer. The modal comes after them and covers them, just as it takes their
// presses.
void OverlayView::Paint(const OverlayPresenter& presenter, UiPainter& painter) {
    const float s = CanvasScale();
    presenter.ForEachBanner([&](const BannerState& banner) {
        if (banner.visible) PaintBanner(painter, banner, s);
    });
    if (const FullScreenAdSession* ad = presenter.currentAd()) PaintAd(painter, *ad, s);
    if (const RatingDialog* dialog = presenter.currentDialog()) PaintDialog(painter, *dialog, s);
}

}  // namespace ph::platform

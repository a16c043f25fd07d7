#pragma once
// Shows the overlay presenter on screen: it paints the banners and the modal (the ad card or the
// rating dialog) through the UI pass's overlay hook, above every canvas, and keeps invisible,
// named objects in the scene that mirror them, so the automation driver can wait for them and tap
// them by path (a tap lands on the presenter, which sits above the UI):
//   AdOverlay                                root, survives scene loads
//   AdOverlay/Ad                             active while a full-screen ad is up
//   AdOverlay/Ad/CloseButton                 active while its close button shows
//   AdOverlay/RatingDialog                   active while the rating dialog is up
//   AdOverlay/RatingDialog/Star1 ... Star5, NotNow, Submit
//   AdOverlay/Banner_<network>, AdOverlay/MREC_<network>, AdOverlay/MediumRectangle_<network>
//                                            one per visible banner
// Headless runs make it without a renderer: the objects are there, nothing is drawn.
#include <array>
#include <map>
#include <vector>

#include "engine/core/rect.h"
#include "engine/object/handle.h"
#include "engine/runtime/frame_system.h"

namespace ph {
class GameObject;
class UiPass;
class Runtime;
class UiPainter;
}  // namespace ph

namespace ph::platform {

class OverlayPresenter;

class OverlayView : public FrameSystem {
public:
    static constexpr const char* kRootName = "AdOverlay";
    // Above every canvas the game makes, for the objects' sake (they draw nothing themselves).
    static constexpr int kSortingOrder = 30000;

    OverlayView(Runtime& runtime, OverlayPresenter& presenter, UiPass* ui);
    ~OverlayView() override;
    OverlayView(const OverlayView&) = delete;
    OverlayView& operator=(const OverlayView&) = delete;

    // Render slot: brings the named objects in line with the presenter.
    void RunSlot(FrameSlot slot) override;
    void Sync();

    // Paints the presenter's state in screen pixels.
    static void Paint(const OverlayPresenter& presenter, UiPainter& painter);

private:
    GameObject* Child(GameObject* parent, const char* name);
    void Place(GameObject* object, const Rect& rect, float canvasScale);

    Runtime& runtime_;
    OverlayPresenter& presenter_;
    UiPass* ui_;
    int overlayId_ = 0;
    Handle<GameObject> root_;
    Handle<GameObject> ad_, close_, dialog_, notNow_, submit_;
    std::array<Handle<GameObject>, 5> stars_;
    std::map<int, Handle<GameObject>> banners_;
    std::vector<int> seen_;  // banner ids seen this frame, kept for its storage
};

}  // namespace ph::platform

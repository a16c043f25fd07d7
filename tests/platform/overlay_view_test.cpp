/*
 * Checks the overlay from outside in two ways: as a tree of named objects whose activity and
 * rectangles follow the presenter, and as pixels read back from an offscreen window. Changes are
 * made on the presenter or the review flow, then a frame runs before the objects or pixels are
 * examined. The object test gives OverlayView no UiPass and opens no window, while the paint test
 * supplies both and adds a camera whose background colour plays the part of the game.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/fonts.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pass.h"
#include "gl_required.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform/overlay/overlay_view.h"
#include "platform/review/review_stand_in.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

// Resolves a slash-separated path one name at a time, the first among the runtime's roots and the
// rest among the children of the object found so far. "AdOverlay/Ad/CloseButton" takes three
// rounds. The first name without a match gives null, and among siblings with the same name the
// last one wins. Activity is left to Active.
GameObject* Find(Runtime& runtime, const std::string& path) {
    GameObject* at = nullptr;
    std::size_t start = 0;
    // Using <= lets a trailing slash count as one more, empty name: for "Ad/" start becomes 3,
    // equal to the size, and substr there is still valid.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        if (!at) {
            for (GameObject* root : runtime.roots())
                if (root->name == name) next = root;
        } else {
            for (Transform* child : at->transform.children())
                if (child->gameObject()->name == name) next = child->gameObject();
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// A missing object counts as inactive, so a false answer covers both a hidden object and one that
// was not created.
bool Active(Runtime& runtime, const std::string& path) {
    GameObject* o = Find(runtime, path);
    return o && o->activeInHierarchy();
}

// The path must name an existing object with a RectTransform, since both pointers are used
// directly. The tests therefore assert Active on an object before asking for its rectangle.
Rect ScreenRectOf(Runtime& runtime, const std::string& path) {
    return Find(runtime, path)->GetComponent<RectTransform>()->ScreenRect();
}

// Allows one pixel per component, because the rectangles compared come from two sources: the
// object's transform and the presenter's layout.
void ExpectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1.0f);
    EXPECT_NEAR(a.y, b.y, 1.0f);
    EXPECT_NEAR(a.w, b.w, 1.0f);
    EXPECT_NEAR(a.h, b.h, 1.0f);
}

class OverlayViewTest : public testing::PlatformTest {};

// What a script sees: objects by path that appear with the ad and sit where its buttons are.
TEST_F(OverlayViewTest, NamedObjectsMirrorTheOverlaySoAScriptCanFindAndTapThem) {
    // With no delay, the single frame after RequestReviewFlow further down is enough for its
    // result to be ready.
    settings.standIn.review.requestSeconds = 0.0f;
    Platform& p = Make();
    // As a local, the view is destroyed at the end of the test body, before TearDown destroys the
    // platform and runtime it was built on.
    OverlayView view(*runtime, p.overlay(), nullptr);
    Frame();
    EXPECT_FALSE(Active(*runtime, "AdOverlay/Ad"));
    ASSERT_TRUE(p.overlay().PresentAd({"MAX", FullScreenAdKind::Interstitial, 2.0f, 2.0f, -1.0f}, {}));
    Frame();
    EXPECT_TRUE(Active(*runtime, "AdOverlay/Ad"));
    EXPECT_FALSE(Active(*runtime, "AdOverlay/Ad/CloseButton"));
    // 2 s is 120 frames, which uses up the close button's 2 s delay.
    Frames(FramesFor(2.0f));
    ASSERT_TRUE(Active(*runtime, "AdOverlay/Ad/CloseButton"));
    const Rect close = ScreenRectOf(*runtime, "AdOverlay/Ad/CloseButton");
    ExpectNear(close, OverlayPresenter::CurrentAdLayout().closeButton);
    // The tap point comes from the named object and not from the layout, just as a script would
    // find it.
    p.overlay().Tap(close.center());
    Frame();
    EXPECT_FALSE(Active(*runtime, "AdOverlay/Ad"));

    const int id = p.overlay().AddBanner(
        {"admob", "Banner", kBannerSize, ScreenAnchor::BottomCenter, std::nullopt}, nullptr);
    p.overlay().SetBannerVisible(id, true);
    Frame();
    ASSERT_TRUE(Active(*runtime, "AdOverlay/Banner_admob"));
    ExpectNear(ScreenRectOf(*runtime, "AdOverlay/Banner_admob"), p.overlay().banners()[0].rect);
    p.overlay().SetBannerVisible(id, false);
    Frame();
    EXPECT_FALSE(Active(*runtime, "AdOverlay/Banner_admob"));

    auto request = p.review().RequestReviewFlow();
    Frame();
    auto launch = p.review().LaunchReviewFlow(request->GetResult());
    Frame();
    ASSERT_TRUE(Active(*runtime, "AdOverlay/RatingDialog/Star5"));
    p.overlay().Tap(ScreenRectOf(*runtime, "AdOverlay/RatingDialog/Star5").center());
    // Both taps act on the presenter at once, so the launch is done with no frame in between; the
    // frame below is for the objects to catch up.
    p.overlay().Tap(ScreenRectOf(*runtime, "AdOverlay/RatingDialog/Submit").center());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(p.reviewStandIn().lastSubmittedStars(), 5);
    Frame();
    EXPECT_FALSE(Active(*runtime, "AdOverlay/RatingDialog"));
}

// The overlay as a player sees it: drawn above the game in the real renderer, read back.
class OverlayPaintTest : public testing::PlatformTest {
protected:
    // The base SetUp comes first because it creates the runtime that the renderer and camera are
    // added to. The window precedes the renderer, which is created from it.
    void SetUp() override {
        PlatformTest::SetUp();
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, 540, 960, &error);
        if (!window) PH_WITHOUT_GL("no GL context: " << error);
        if (!Fonts::Init(&error)) PH_WITHOUT_GL(error);
        renderer = Renderer::Create(*window, &error);
        ASSERT_TRUE(renderer) << error;
        ui = UiPass::Create(&error);
        ASSERT_TRUE(ui) << error;
        runtime->AddSystem(FrameSlot::Render, renderer.get());
        GameObject* cameraObject = GameObject::Create("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Hex("#7FB77E");  // "the game" behind the ads
    }
    // Runs in reverse order of use: the view goes while the presenter and UiPass it draws with
    // still exist, and the renderer leaves the runtime before the runtime is destroyed. The window
    // goes last, after the objects that draw into it. The null checks matter because this also
    // runs when SetUp stopped early.
    void TearDown() override {
        view.reset();
        if (runtime && renderer) runtime->RemoveSystem(renderer.get());
        PlatformTest::TearDown();
        ui.reset();
        renderer.reset();
        window.reset();
    }
    // Reads the whole window back and picks one pixel, four bytes each, row by row from the top.
    // In a 540-wide window, (10, 100) starts at byte (100 * 540 + 10) * 4 = 216040. Fractions are
    // dropped, and the point must lie inside the window.
    ph::testing::Pixel At(float x, float y) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window->ReadPixels(rgba, w, h));
        const std::size_t i = (static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Screenshots for a person to look at when PAWHAVEN_PLATFORM_SHOTS names a folder.
    void Shot(const char* name) {
        if (const char* dir = std::getenv("PAWHAVEN_PLATFORM_SHOTS")) {
            std::string error;
            EXPECT_TRUE(renderer->SaveScreenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
        }
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPass> ui;
    std::unique_ptr<OverlayView> view;
};

TEST_F(OverlayPaintTest, AShownAdCoversTheGameAndBannersSitOverItsEdges) {
    Platform& p = Make();
    // Held in the fixture so that TearDown can destroy it before the platform.
    view = std::make_unique<OverlayView>(*runtime, p.overlay(), ui.get());
    const int banner = p.overlay().AddBanner(
        {"MAX", "Banner", kBannerSize, ScreenAnchor::BottomCenter, Color::Black()}, nullptr);
    const int mrec = p.overlay().AddBanner(
        {"admob", "MREC", kMediumRectangleSize, ScreenAnchor::Center, std::nullopt}, nullptr);
    p.overlay().SetBannerVisible(banner, true);
    p.overlay().SetBannerVisible(mrec, true);
    Frame();
    Shot("banners");
    // The centred rectangle, 375 high, covers roughly y 292 to 667, so y = 100 is clear of it and
    // y = 480 further down is inside.
    EXPECT_TRUE(At(270, 100).Near(Color::Hex("#7FB77E"))) << At(270, 100);  // the game, uncovered
    // The banner spans x 30 to 510. x = 10 therefore tests the strip beside it, and x = 500 below
    // tests the banner itself.
    EXPECT_TRUE(At(10, 930).Near(Color::Black())) << At(10, 930);           // the banner's background strip
    EXPECT_TRUE(At(500, 930).Near(Color::Hex("#EAF1FF"), 20)) << At(500, 930);
    EXPECT_FALSE(At(270, 480).Near(Color::Hex("#7FB77E"))) << "the medium rectangle is missing";

    ASSERT_TRUE(p.overlay().PresentAd({"MAX", FullScreenAdKind::Rewarded, 3.0f, 0.0f, -1.0f}, {}));
    // One second into a 3 s countdown, so the ad is still running when its pixels are read.
    Frames(FramesFor(1.0f));
    Shot("rewarded");
    EXPECT_TRUE(At(10, 100).Near(Color::Hex("#2B2340"))) << At(10, 100);  // the game is covered
    EXPECT_TRUE(At(10, 930).Near(Color::Hex("#2B2340"))) << "a banner shows through the ad";
    EXPECT_TRUE(At(270, 200).Near(Color::Hex("#FFF4E0"), 16)) << At(270, 200);
    const Rect close = OverlayPresenter::CurrentAdLayout().closeButton;
    EXPECT_TRUE(At(close.x + close.w * 0.5f, close.y + close.h * 0.15f).Near(Color::Hex("#1A1526"), 20));

    // A close delay of 0 lets the rewarded ad be closed mid-countdown, which frees the overlay for
    // the rating dialog.
    p.overlay().Tap(close.center());
    auto request = p.review().RequestReviewFlow();
    Frames(FramesFor(0.5f));
    p.review().LaunchReviewFlow(request->GetResult());
    // Index 3 picks four stars, so the first star, sampled below, must be painted as chosen too.
    p.overlay().Tap(OverlayPresenter::CurrentDialogLayout().stars[3].center());
    Frame();
    Shot("rating");
    const Rect star = OverlayPresenter::CurrentDialogLayout().stars[0];
    EXPECT_TRUE(At(star.center().x, star.center().y).Near(Color::Hex("#F5B942"), 20))
        << At(star.center().x, star.center().y);
}

}  // namespace
}  // namespace ph::platform

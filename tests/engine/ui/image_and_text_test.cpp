// What canvases draw: filled images and texts, read back from an offscreen frame.
#include "engine/render/texture.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace ph::testing {
namespace {

TEST_F(UiTest, FilledImageCoversItsShareOfTheRect) {
    struct Case {
        Image::FillMethod method;
        int origin;
        // Probe points as fractions of the rect (x right, y down) and whether each is covered.
        glm::vec2 covered, uncovered;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {Image::FillMethod::Horizontal, 1, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {Image::FillMethod::Vertical, 0, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {Image::FillMethod::Vertical, 1, {0.5f, 0.25f}, {0.5f, 0.75f}},
        // Half a turn clockwise from the bottom covers the left half.
        {Image::FillMethod::Radial360, 0, {0.25f, 0.5f}, {0.75f, 0.5f}},
    };
    GameObject* object = Panel("Bar", canvas, {0, 0}, {800, 400}, Color::Hex("#FF0000"));
    auto* image = object->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0.5f;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        Draw();
        const Rect r = object->GetComponent<RectTransform>()->ScreenRect();
        auto probe = [&](glm::vec2 f) { return At(glm::vec2(r.x + r.w * f.x, r.y + r.h * f.y)); };
        EXPECT_TRUE(probe(c.covered).Near(Color::Hex("#FF0000")))
            << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_TRUE(probe(c.uncovered).Near(Color::Black())) << static_cast<int>(c.method) << "/" << c.origin;
    }
    // Fill 0 draws nothing at all.
    image->fillAmount = 0.0f;
    Draw();
    EXPECT_TRUE(At(CentreOf(object)).Near(Color::Black()));
}

TEST_F(UiTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    // 180x320 is the 1080x1920 reference at 1/6: a 540x960 rect in the top-left quarter lands on 90x160.
    GameObject* object = GameObject::Create("Quarter", &canvas->transform);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Place({0.0f, 1.0f}, {0.0f, 0.0f}, {540.0f, 960.0f});
    const Rect r = rect->ScreenRect();
    EXPECT_NEAR(r.x, 0.0f, 0.01f);
    EXPECT_NEAR(r.y, 0.0f, 0.01f);
    EXPECT_NEAR(r.w, 90.0f, 0.01f);
    EXPECT_NEAR(r.h, 160.0f, 0.01f);
    // A stretched child with margins, inside it.
    GameObject* inner = GameObject::Create("Inner", &object->transform);
    auto* innerRect = inner->AddComponent<RectTransform>();
    innerRect->Stretch(60.0f, 120.0f, 0.0f, 60.0f);
    const Rect i = innerRect->ScreenRect();
    EXPECT_NEAR(i.x, 10.0f, 0.01f);
    EXPECT_NEAR(i.y, 10.0f, 0.01f);
    EXPECT_NEAR(i.w, 80.0f, 0.01f);
    EXPECT_NEAR(i.h, 130.0f, 0.01f);
    // Moving the object itself (a flying coin) becomes its new anchored position.
    // The pivot is the top-left corner here.
    rect->SetScreenPosition({45.0f, 80.0f});
    EXPECT_NEAR(rect->ScreenRect().x, 45.0f, 0.01f);
    EXPECT_NEAR(rect->ScreenRect().y, 80.0f, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.x, 270.0f, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.y, -480.0f, 0.01f);
}

TEST_F(UiTest, RootCanvasRectIsTheWholeScreen) {
    // A canvas at the scene root and one under a moved, scaled plain object are both the screen; their
    // own RectTransform fields (left at their defaults here) do not shrink them.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform.localPosition = {30.0f, -12.0f, 0.0f};
    holder->transform.localScale = {2.0f, 2.0f, 1.0f};
    GameObject* nested = GameObject::Create("NestedCanvas", &holder->transform);
    nested->AddComponent<Canvas>();
    for (GameObject* root : {canvas, nested}) {
        const Rect r = root->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x, 0.0f, 0.01f) << root->name;
        EXPECT_NEAR(r.y, 0.0f, 0.01f) << root->name;
        EXPECT_NEAR(r.w, kWidth, 0.01f) << root->name;
        EXPECT_NEAR(r.h, kHeight, 0.01f) << root->name;
        // Children still lay out in the canvas rect: a stretched one is the screen, a corner one sits
        // in its corner.
        GameObject* fill = GameObject::Create("Fill", &root->transform);
        fill->AddComponent<RectTransform>()->Stretch();
        const Rect f = fill->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(f.x, 0.0f, 0.01f);
        EXPECT_NEAR(f.w, kWidth, 0.01f);
        EXPECT_NEAR(f.h, kHeight, 0.01f);
        GameObject* corner = GameObject::Create("Corner", &root->transform);
        corner->AddComponent<RectTransform>()->Place({1.0f, 0.0f}, {0.0f, 0.0f}, {108.0f, 192.0f});
        const Rect c = corner->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(c.x, kWidth - 18.0f, 0.01f);
        EXPECT_NEAR(c.y, kHeight - 32.0f, 0.01f);
    }
    // An image on the canvas object itself paints the whole screen.
    canvas->AddComponent<Image>()->color = Color::Hex("#FF0000");
    nested->SetActive(false);
    Draw();
    for (glm::vec2 p : {glm::vec2(1, 1), glm::vec2(kWidth - 2, 1), glm::vec2(1, kHeight - 2),
                        glm::vec2(kWidth - 2, kHeight - 2)}) {
        EXPECT_TRUE(At(p).Near(Color::Hex("#FF0000"))) << p.x << "," << p.y << " " << At(p);
    }
}

TEST_F(UiTest, UnchangedTextIsRasterisedOnceAndAChangeOnceMore) {
    GameObject* object = GameObject::Create("Label", &canvas->transform);
    object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 400});
    auto* text = object->AddComponent<Text>();
    text->text = "Pawhaven";
    text->fontSize = 120.0f;
    text->bold = true;
    const std::uint64_t before = UiPass::textRasterizations();
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(UiPass::textRasterizations() - before, 1u);
    // A colour change of a plain text is a tint, not a new raster.
    text->color = Color::Hex("#FF0000");
    Draw();
    EXPECT_EQ(UiPass::textRasterizations() - before, 1u);
    text->text = "Pawhaven!";
    Draw();
    Draw();
    EXPECT_EQ(UiPass::textRasterizations() - before, 2u);
    // The text really is on screen, in its colour.
    const Rect r = object->GetComponent<RectTransform>()->ScreenRect();
    int red = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            red += At(x, y).Near(Color::Hex("#FF0000"), 30);
    }
    EXPECT_GT(red, 50);
}

// Sprites are painted on worker threads; whatever draws or reads one first gets it whole.
TEST_F(UiTest, SpritesAreWholeInTheFirstFrameThatDrawsThem) {
    Sprites::ReleaseCache();
    struct Case {
        const char* sprite;
        Color centre;  // what the middle of the sprite shows
    };
    // A sprite made the way content makes its art: shapes painted over each other, each its colour.
    Sprites::Register("Target", [] {
        return shapes::Layered(
            {{[](glm::vec2 p) { return shapes::Circle(p, 0.96f); }, Color::Hex("#B07A1E")},
             {[](glm::vec2 p) { return shapes::Circle(p, 0.4f); }, Color::Hex("#FFD976")}});
    });
    const Case cases[] = {
        {"Target", Color::Hex("#FFD976")}, {"RoundedPanel", Color::White()}, {"Circle", Color::White()}};
    float x = -300.0f;
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        GameObject* object = Panel(c.sprite, canvas, {x, 0}, {280, 280}, Color::White());
        object->GetComponent<Image>()->SetSprite(c.sprite);
        objects.push_back(object);
        x += 300.0f;
    }
    Draw();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(At(CentreOf(objects[i])).Near(cases[i].centre, 20))
            << cases[i].sprite << " " << At(CentreOf(objects[i]));
    }
    // Read on the CPU before any draw: the pixels are all there.
    const std::shared_ptr<Sprite> star = Sprites::Get("Star");
    const std::vector<std::uint8_t>& rgba = star->texture->pixels();
    const int w = star->texture->width(), h = star->texture->height();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);
    EXPECT_GT(rgba[(static_cast<std::size_t>(h / 2) * w + w / 2) * 4 + 3], 250)
        << "the star's middle is opaque";
    // A sprite let go while it is still being painted goes quietly.
    Sprites::ReleaseCache();
    Sprites::Get("Gear");
    Sprites::ReleaseCache();
}

// Texts are rasterised on a worker while the 3D pass draws; best fit happens there too.
TEST_F(UiTest, BestFitShrinksALongTextUntilItFitsItsRect) {
    GameObject* object = GameObject::Create("Label", &canvas->transform);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {900, 300});
    auto* text = object->AddComponent<Text>();
    text->text = "Pawhaven";
    text->fontSize = 300.0f;
    text->bold = true;
    text->bestFit = true;
    text->wrap = false;
    text->minFontSize = 60.0f;
    text->color = Color::Hex("#FF0000");
    Draw();
    const float scale = static_cast<float>(kWidth) / Canvas::kReferenceSize.x;
    EXPECT_LT(text->rasterPixelSize(), static_cast<int>(300.0f * scale));
    EXPECT_GE(text->rasterPixelSize(), static_cast<int>(60.0f * scale));
    // Every red pixel is inside the rect.
    const Rect r = rect->ScreenRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y) {
        for (int xx = 0; xx < width; ++xx) {
            if (!At(xx, y).Near(Color::Hex("#FF0000"), 60)) continue;
            const bool in = xx >= r.x - 1 && xx <= r.x + r.w + 1 && y >= r.y - 1 && y <= r.y + r.h + 1;
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiTest, ATextChangedAfterItsRasterWasStartedDrawsTheChange) {
    GameObject* object = GameObject::Create("Label", &canvas->transform);
    object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 300});
    auto* text = object->AddComponent<Text>();
    text->text = "I";
    text->fontSize = 150.0f;
    text->color = Color::Hex("#FF0000");
    const float scale = static_cast<float>(kWidth) / Canvas::kReferenceSize.x;
    // The raster of "I" is started, then the text changes before the frame draws it.
    text->Prepare(scale);
    text->text = "WWWW";
    Draw();
    int left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!At(x, y).Near(Color::Hex("#FF0000"), 60)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GT(right - left, 60) << "four wide letters, not one narrow one";
}

}  // namespace
}  // namespace ph::testing

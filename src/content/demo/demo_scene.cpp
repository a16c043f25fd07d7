/*
 * Builds a small playable scene in code: a furnished room with a cat, and a screen with a Feed
 * button. The room and the interface are made separately and do not refer to each other. The
 * button calls a feeder component on the canvas, which counts the steps and writes the status
 * line, bar label and button state at once, while its Update eases the bar towards the new fill.
 * The step count is the only progress kept, and the screen texts follow from it. Icons have to be
 * registered before the scene is built.
 */
#include "content/demo/demo_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/demo/demo_cat.h"
#include "content/sounds/ui_sounds.h"
#include "content/sprites/game_icons.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace ph::content {
namespace {

const Color kCream = Color::Hex("#FFF4E0");
const Color kBrown = Color::Hex("#4A3426");
const Color kGreen = Color::Hex("#6CC070");
const Color kLeaf = Color::Hex("#7BC96F");
const Color kGold = Color::Hex("#F5B942");

// Feeds the cat one step per press: the status line changes, the bar eases to the new fill, the
// button clicks. After the last step the button rests.
class DemoFeeder : public Component {
public:
    // These point to parts of the same canvas and are not owned. BuildUi fills them after adding
    // the component, and they must be set before the first Feed or Update.
    Text* status = nullptr;
    Image* bar = nullptr;
    Text* barLabel = nullptr;
    Button* button = nullptr;
    Text* buttonLabel = nullptr;
    AudioSource* clicks = nullptr;
    static constexpr int kSteps = 5;

    void Feed() {
        // The click is played ahead of the limit test, so a call after the last step still makes a
        // sound but changes nothing else.
        if (clicks) clicks->PlayOneShot(click_);
        if (step_ >= kSteps) return;
        ++step_;
        // The array is sized by kSteps, so the two must change together: too many lines will not
        // compile, and too few leave null entries at the end. The step is counted before the
        // lookup, so the first press has step_ 1 and shows entry 0.
        static constexpr std::array<const char*, kSteps> kLines = {"Nom! A little better.",
                                                                   "Purr... more please!", "Getting full...",
                                                                   "Almost there!", "Happy and full!"};
        status->text = kLines[step_ - 1];
        barLabel->text = fmt::format("Food {}/{}", step_, kSteps);
        if (step_ == kSteps) {
            buttonLabel->text = "Full!";
            // Disabling the button ends input at the last step, and the test at the top of Feed
            // backs it up for calls that come from elsewhere.
            button->interactable = false;
        }
    }

    // Touches none of the linked widgets, so it does not matter whether it runs before or after
    // BuildUi has set them.
    void Awake() override { click_ = MakeButtonClick(); }

    void Update() override {
        // Ease out towards the target fill, so each step glides in and settles.
        const float target = static_cast<float>(step_) / kSteps;
        // Each frame closes a share of the remaining gap. At 60 frames a second that share is
        // about 0.13, so from 0 towards 0.2 the first frame adds roughly 0.027. The cap of 1 stops
        // a frame longer than 0.125 s from overshooting.
        bar->fillAmount += (target - bar->fillAmount) * std::min(1.0f, Time::deltaTime() * 8.0f);
        // A step that is a share of the gap never quite closes it, so the last thousandth is
        // jumped.
        if (std::abs(target - bar->fillAmount) < 0.001f) bar->fillAmount = target;
    }

    int step() const { return step_; }

private:
    int step_ = 0;
    AudioClipPtr click_;
};

// Takes a ready material so that several boxes can share one: the walls use one, and the trim
// pieces another. Changing a shared material's settings changes each box that uses it.
GameObject* Box(const char* name, Transform* parent, glm::vec3 position, glm::vec3 scale,
                const std::shared_ptr<Material>& material) {
    GameObject* box = CreatePrimitive(PrimitiveType::Cube, name, parent);
    box->transform.localPosition = position;
    box->transform.localScale = scale;
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
}

// The counterpart of Box for single pieces: the colour goes to the primitive itself, and later
// tweaks are made through the returned object.
GameObject* Shape(PrimitiveType type, const char* name, Transform* parent, glm::vec3 position,
                  glm::vec3 scale, Color color) {
    GameObject* object = CreatePrimitive(type, name, parent, color);
    object->transform.localPosition = position;
    object->transform.localScale = scale;
    return object;
}

// Writes to the global render settings as well as creating objects. The sky colours are set first
// because the window's material reads them back further down.
void BuildRoom() {
    RenderSettings::ambientSkyColor = Color::Hex("#A7AEBF");
    RenderSettings::ambientGroundColor = Color::Hex("#7A5E4A");
    RenderSettings::skyTopColor = Color::Hex("#5AA0E6");
    RenderSettings::skyHorizonColor = Color::Hex("#D8EEF8");

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // The camera stands on the -Z side looking towards +Z, which is the side the cat faces.
    cameraObject->transform.localPosition = {0.0f, 1.3f, -3.5f};
    cameraObject->transform.LookAt({0.0f, 0.62f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Hex("#F3D9B8");

    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({50.0f, 25.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex("#FFF0DC");
    light->intensity = 0.72f;
    // A weaker, cooler light from another direction lifts the parts the sun leaves dark, without
    // competing with its 0.72.
    GameObject* fill = GameObject::Create("Fill Light");
    fill->transform.SetEulerAngles({20.0f, -140.0f, 0.0f});
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->color = Color::Hex("#CFE0FF");
    fillLight->intensity = 0.25f;

    GameObject* room = GameObject::Create("Room");
    Transform* r = &room->transform;
    auto wall = Material::Create("Lit", Color::Hex("#F2D3AE"));
    // The rim effect is turned off on the large flat surfaces, while the trim keeps the shader's
    // own values.
    wall->SetFloat("_Rim", 0.0f);
    wall->SetFloat("_Gloss", 0.0f);
    auto floor = Material::Create("Lit", Color::Hex("#B97B4C"));
    floor->SetFloat("_Rim", 0.0f);
    floor->SetFloat("_Gloss", 0.1f);
    auto trim = Material::Create("Lit", Color::Hex("#FFF8EC"));
    // The floor is 0.1 thick around -0.05, so its top is at height 0 and things standing on it can
    // use their own half height as y.
    Box("Floor", r, {0, -0.05f, 1.0f}, {7.0f, 0.1f, 9.0f}, floor);
    Box("BackWall", r, {0, 2.5f, 3.0f}, {7.0f, 5.0f, 0.2f}, wall);
    Box("WallLeft", r, {-3.0f, 2.5f, 0.5f}, {0.2f, 5.0f, 6.0f}, wall);
    Box("WallRight", r, {3.0f, 2.5f, 0.5f}, {0.2f, 5.0f, 6.0f}, wall);
    Box("Skirting", r, {0, 0.08f, 2.88f}, {6.0f, 0.16f, 0.05f}, trim);

    // The window: a sky gradient behind a white frame with a cross bar and a sill.
    GameObject* window = GameObject::Create("Window", r);
    // No hole is cut in the back wall. Its front face is at z 2.9, and the window sits at 2.88,
    // just in front, with its own painted sky. The skirting and the picture use the same depth.
    window->transform.localPosition = {1.35f, 1.95f, 2.88f};
    Transform* w = &window->transform;
    GameObject* sky = CreatePrimitive(PrimitiveType::Quad, "Sky", w);
    // Sized to meet the frame's inner edges: half of 1.5 is 0.75, where the side bars begin, and
    // half of 1.3 is 0.65, where the top and bottom bars begin. Resize it together with the frame.
    sky->transform.localScale = {1.5f, 1.3f, 1.0f};
    auto skyMaterial = Material::Create("Sky");
    skyMaterial->SetColor("_TopColor", RenderSettings::skyTopColor);
    skyMaterial->SetColor("_HorizonColor", RenderSettings::skyHorizonColor);
    sky->GetComponent<MeshRenderer>()->SetSharedMaterial(skyMaterial);
    // Clouds are spheres pressed to a thickness of 0.01 and set just in front of the sky. Some
    // emission keeps them bright whatever the room's light does.
    Shape(PrimitiveType::Sphere, "Cloud", w, {-0.3f, 0.25f, -0.01f}, {0.45f, 0.16f, 0.01f}, Color::White())
        ->GetComponent<MeshRenderer>()
        ->material()
        .SetFloat("_Emission", 0.35f);
    Shape(PrimitiveType::Sphere, "Cloud2", w, {0.35f, -0.05f, -0.01f}, {0.35f, 0.12f, 0.01f}, Color::White())
        ->GetComponent<MeshRenderer>()
        ->material()
        .SetFloat("_Emission", 0.35f);
    Box("FrameTop", w, {0, 0.7f, -0.04f}, {1.7f, 0.1f, 0.1f}, trim);
    Box("FrameBottom", w, {0, -0.7f, -0.04f}, {1.7f, 0.1f, 0.1f}, trim);
    Box("FrameLeft", w, {-0.8f, 0, -0.04f}, {0.1f, 1.5f, 0.1f}, trim);
    Box("FrameRight", w, {0.8f, 0, -0.04f}, {0.1f, 1.5f, 0.1f}, trim);
    Box("CrossBar", w, {0, 0, -0.03f}, {1.6f, 0.05f, 0.05f}, trim);
    Box("Mullion", w, {0, 0, -0.03f}, {0.05f, 1.4f, 0.05f}, trim);
    // Wider and deeper than the frame, so it stands out into the room as a ledge below it.
    Box("Sill", w, {0, -0.78f, -0.12f}, {1.9f, 0.08f, 0.28f}, trim);

    // A rug, a plant and a picture so the room reads as a home.
    GameObject* rug = Shape(PrimitiveType::Cylinder, "Rug", r, {0, 0.005f, 0.3f}, {2.4f, 0.005f, 1.6f},
                            Color::Hex("#E97F6A"));
    rug->GetComponent<MeshRenderer>()->material().SetFloat("_Rim", 0.0f);
    // The inner rug is raised a little: the outer one ends at a height of 0.01 and this one at
    // 0.016. At equal heights the two surfaces would flicker against each other.
    Shape(PrimitiveType::Cylinder, "RugInner", r, {0, 0.012f, 0.3f}, {1.9f, 0.004f, 1.2f},
          Color::Hex("#F6B48F"))
        ->GetComponent<MeshRenderer>()
        ->material()
        .SetFloat("_Rim", 0.0f);
    GameObject* plant = GameObject::Create("Plant", r);
    plant->transform.localPosition = {-1.9f, 0.0f, 2.0f};
    Shape(PrimitiveType::Cylinder, "Pot", &plant->transform, {0, 0.25f, 0}, {0.5f, 0.25f, 0.5f},
          Color::Hex("#D9734E"))
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    Shape(PrimitiveType::Sphere, "Leaves", &plant->transform, {0, 0.8f, 0}, {0.8f, 0.75f, 0.8f},
          Color::Hex("#6FB35E"));
    Shape(PrimitiveType::Sphere, "Leaves2", &plant->transform, {0.18f, 1.15f, -0.05f}, {0.5f, 0.5f, 0.5f},
          Color::Hex("#82C46C"));
    GameObject* picture = GameObject::Create("Picture", r);
    picture->transform.localPosition = {-1.3f, 2.5f, 2.88f};
    Box("PictureFrame", &picture->transform, {0, 0, 0}, {0.8f, 0.65f, 0.05f},
        Material::Create("Lit", Color::Hex("#8A5A3C")));
    // The art and its sun are stepped towards the viewer in small amounts. The frame's front is at
    // -0.025, the art at -0.03 and the sun is centred at -0.035, so each covers the one behind.
    Shape(PrimitiveType::Quad, "PictureArt", &picture->transform, {0, 0, -0.03f}, {0.66f, 0.51f, 1.0f},
          Color::Hex("#9FD0C8"));
    Shape(PrimitiveType::Sphere, "PictureSun", &picture->transform, {0.14f, 0.08f, -0.035f},
          {0.16f, 0.16f, 0.01f}, Color::Hex("#F5B942"));
    // A food bowl beside the cat.
    GameObject* bowl = Shape(PrimitiveType::Cylinder, "Bowl", r, {0.85f, 0.07f, -0.25f},
                             {0.42f, 0.07f, 0.42f}, Color::Hex("#5FA8D3"));
    bowl->GetComponent<MeshRenderer>()->castBlobShadow = true;
    Shape(PrimitiveType::Cylinder, "Kibble", r, {0.85f, 0.13f, -0.25f}, {0.34f, 0.01f, 0.34f},
          Color::Hex("#A0673A"));

    // Made without a parent, so the cat is not under Room and its position is in world units. The
    // 18 degree turn shows it slightly from the side.
    GameObject* cat = BuildDemoCat("Cat", nullptr);
    cat->transform.localPosition = {0.05f, 0.0f, 0.1f};
    cat->transform.SetEulerAngles({0.0f, 18.0f, 0.0f});
}

// Finds the rect or adds one, so it can be called repeatedly on an object: Node uses it to place,
// and callers use it again to change the pivot.
RectTransform* Rect(GameObject* object) {
    auto* rect = object->GetComponent<RectTransform>();
    return rect ? rect : object->AddComponent<RectTransform>();
}

// The anchor is a fraction of the parent, with (0, 1) the top left corner, and the position is an
// offset from there. Callers that want the offset measured to an edge set the pivot afterwards.
GameObject* Node(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    Rect(object)->Place(anchor, position, size);
    return object;
}

Image* AddImage(GameObject* object, const char* sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    image->color = color;
    return image;
}

Text* AddText(GameObject* object, const std::string& text, float size, bool bold, Color color) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    return label;
}

// Differs from Node in having no size of its own: the text fills its parent, so it stays centred
// on the bar if that is resized.
Text* Label(const char* name, Transform* parent, const std::string& text, float size, bool bold,
            Color color) {
    GameObject* object = GameObject::Create(name, parent);
    Rect(object)->Stretch();
    return AddText(object, text, size, bold, color);
}

// Widgets are built from the top of the screen down, and the feeder is added at the end, when the
// parts it needs exist.
void BuildUi() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Rect(canvasObject);
    Transform* c = &canvasObject->transform;

    // Top bar: coins on the left, settings on the right.
    GameObject* coins = Node("Coins", c, {0.0f, 1.0f}, {48.0f, -48.0f}, {300.0f, 120.0f});
    // The pivot matches the anchored corner, so 48 is the real margin. With a centred pivot, the
    // 300 wide pill would start at 48 - 150 = -102, off the screen. The settings button and the
    // panels follow the same rule.
    Rect(coins)->pivot = {0.0f, 1.0f};
    AddImage(coins, "Pill", Color(0.24f, 0.16f, 0.11f, 0.55f));
    GameObject* coin = Node("Icon", &coins->transform, {0.0f, 0.5f}, {14.0f, 0.0f}, {96.0f, 96.0f});
    Rect(coin)->pivot = {0.0f, 0.5f};
    AddImage(coin, "Coin", Color::White());
    // The icon takes up 14 to 110, so starting the number at 126 leaves a gap of 16. The text is
    // aligned left so that it grows away from the coin.
    GameObject* amount = Node("Amount", &coins->transform, {0.0f, 0.5f}, {126.0f, 0.0f}, {160.0f, 100.0f});
    Rect(amount)->pivot = {0.0f, 0.5f};
    Text* amountText = AddText(amount, "120", 56.0f, true, Color::White());
    amountText->alignment = TextAnchor::MiddleLeft;
    amountText->outlineWidth = 4.0f;

    GameObject* settings = Node("Settings", c, {1.0f, 1.0f}, {-48.0f, -48.0f}, {120.0f, 120.0f});
    Rect(settings)->pivot = {1.0f, 1.0f};
    AddImage(settings, "Circle", Color(0.24f, 0.16f, 0.11f, 0.55f));
    settings->AddComponent<Button>();
    AddImage(Node("Gear", &settings->transform, {0.5f, 0.5f}, {0, 0}, {76.0f, 76.0f}), "Gear",
             Color::White());

    // Title panel.
    GameObject* title = Node("TitlePanel", c, {0.5f, 1.0f}, {0.0f, -210.0f}, {900.0f, 300.0f});
    Rect(title)->pivot = {0.5f, 1.0f};
    AddImage(title, "RoundedPanel", kCream);
    GameObject* titleText = Node("Title", &title->transform, {0.5f, 1.0f}, {0.0f, -36.0f}, {840.0f, 120.0f});
    Rect(titleText)->pivot = {0.5f, 1.0f};
    AddText(titleText, "Pawhaven", 96.0f, true, kBrown);
    GameObject* statusObject =
        Node("Status", &title->transform, {0.5f, 0.0f}, {0.0f, 40.0f}, {840.0f, 110.0f});
    Rect(statusObject)->pivot = {0.5f, 0.0f};
    Text* status = AddText(statusObject, "Mochi is hungry. Feed her!", 46.0f, false, kBrown);
    // The index picks the side: 0 hangs from the top left corner and moves 70 inwards, and 1 does
    // the same from the right with the sign turned.
    for (int i = 0; i < 2; ++i) {
        GameObject* paw = Node(i ? "PawR" : "PawL", &title->transform, {i ? 1.0f : 0.0f, 1.0f},
                               {i ? -70.0f : 70.0f, -96.0f}, {64.0f, 64.0f});
        AddImage(paw, "Paw", Color::Hex("#E7B98A"));
    }

    // Bottom panel: the food bar and the feed button.
    GameObject* panel = Node("FeedPanel", c, {0.5f, 0.0f}, {0.0f, 96.0f}, {984.0f, 430.0f});
    Rect(panel)->pivot = {0.5f, 0.0f};
    AddImage(panel, "RoundedPanel", kCream);
    Transform* p = &panel->transform;

    GameObject* barRow = Node("FoodBar", p, {0.5f, 1.0f}, {0.0f, -60.0f}, {860.0f, 96.0f});
    Rect(barRow)->pivot = {0.5f, 1.0f};
    AddImage(barRow, "PillRim", Color::Hex("#E8D6BC"));
    // Keeps its centre pivot and is larger than the bar, so it overlaps the left end like a badge
    // and stands out above and below.
    GameObject* fish = Node("Fish", &barRow->transform, {0.0f, 0.5f}, {-14.0f, 0.0f}, {118.0f, 118.0f});
    AddImage(fish, "Circle", Color::Hex("#5FA8D3"));
    AddImage(Node("FishIcon", &fish->transform, {0.5f, 0.5f}, {0, 0}, {80.0f, 80.0f}), "Fish",
             Color::White());
    GameObject* fillObject = GameObject::Create("Fill", &barRow->transform);
    // The wide inset on the left starts the fill clear of the fish badge, whose right edge is at
    // -14 + 59 = 45. Otherwise the first part of the fill would be hidden.
    Rect(fillObject)->Stretch(58.0f, 12.0f, 12.0f, 12.0f);
    Image* fillImage = AddImage(fillObject, "Pill", kLeaf);
    // A filled image shows part of its sprite according to fillAmount, so the feeder animates one
    // number and the rect stays as it is. It starts at 0 to agree with step 0.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;
    // The starting text is typed out, while later ones are formatted from kSteps, so this 5 has to
    // follow that constant.
    Text* barLabel = Label("Label", &barRow->transform, "Food 0/5", 44.0f, true, kBrown);

    Button* button = nullptr;
    Text* buttonLabel = nullptr;
    {
        GameObject* feed = Node("FeedButton", p, {0.5f, 0.0f}, {0.0f, 60.0f}, {640.0f, 170.0f});
        Rect(feed)->pivot = {0.5f, 0.0f};
        AddImage(feed, "Button", kGreen);
        button = feed->AddComponent<Button>();
        GameObject* icon = Node("Icon", &feed->transform, {0.0f, 0.5f}, {110.0f, 7.0f}, {84.0f, 84.0f});
        AddImage(icon, "Paw", Color::White());
        GameObject* labelObject =
            Node("Label", &feed->transform, {0.5f, 0.5f}, {40.0f, 7.0f}, {440.0f, 150.0f});
        buttonLabel = AddText(labelObject, "Feed", 72.0f, true, Color::White());
        buttonLabel->outlineWidth = 5.0f;
        buttonLabel->outlineColor = Color::Hex("#2F6B33");
    }

    // Placed on the canvas object, along with the audio source, so the feeder lives exactly as
    // long as the widgets it points to.
    auto* feeder = canvasObject->AddComponent<DemoFeeder>();
    feeder->status = status;
    feeder->bar = fillImage;
    feeder->barLabel = barLabel;
    feeder->button = button;
    feeder->buttonLabel = buttonLabel;
    feeder->clicks = canvasObject->AddComponent<AudioSource>();
    // Connected after the fields are filled, so a press cannot reach a half-wired feeder. The
    // captured raw pointer relies on the button and the feeder belonging to the same canvas.
    button->onClick.AddListener([feeder] { feeder->Feed(); });
    (void)kGold;
}

}  // namespace

void BuildDemoScene() {
    BuildRoom();
    BuildUi();
}

void RegisterDemoContent() {
    // Done before the scene is registered, because the interface asks for its sprites by name
    // while it is being built.
    RegisterGameIcons();  // the demo's coin, paw and fish
    SceneManager::Register(0, "Demo", BuildDemoScene);
}

}  // namespace ph::content

// Level 10, a rainy afternoon: it has rained all day, the kid is bored at the window, and the cat
// is bored too. The weather outside is the game's own weather switch: rain from the start, a storm
// when the cat loses its temper, the sun again when it works its magic.
#include "content/levels/level10/rainy_afternoon.h"

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "content/sounds/game_sounds.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/lightning_flash.h"
#include "engine/effects/particle_system.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/audio_env/lightning_control.h"
#include "game/audio_env/weather_controller.h"
#include "game/audio_env/weather_handler.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

// The room's window: its pane's middle, on the back wall.
constexpr glm::vec3 kWindow{0.45f, 1.75f, 2.47f};
// The kid kneels up on a stool at the window to watch the rain.
constexpr glm::vec3 kStool{0.1f, 0.0f, 1.95f};
constexpr glm::vec3 kKid{0.1f, 0.4f, 1.95f};
constexpr glm::vec3 kCat{-0.95f, 0.48f, 1.86f};
constexpr float kCatYaw = 120.0f;
constexpr float kCatSize = 0.8f;

// What the window shows while it rains: a grey sky, heavy clouds, and rain streaking down the pane.
GameObject* RainOutside() {
    GameObject* dome = GameObject::Create("CloudySkyDome");
    Transform* t = &dome->transform;
    auto sky = Material::Create("Sky");
    sky->SetColor("_TopColor", Color::Hex("#6E7C8F"));
    sky->SetColor("_HorizonColor", Color::Hex("#A9B4C2"));
    GameObject* pane = Shape(T::Quad, "GreySky", t, {{0, 0, 0.0f}, {1.3f, 1.0f, 1.0f}}, Color::White());
    pane->GetComponent<MeshRenderer>()->SetSharedMaterial(sky);
    const glm::vec3 clouds[] = {
        {-0.35f, 0.3f, -0.005f}, {-0.05f, 0.36f, -0.006f}, {0.3f, 0.28f, -0.005f}, {0.5f, 0.35f, -0.006f}};
    for (const glm::vec3& c : clouds) {
        Matte(Shape(T::Sphere, "Cloud", t, {c, {0.42f, 0.2f, 0.01f}}, Color::Hex("#8C96A5")));
    }
    ParticleSystem* rain = CreateParticleSystem(ParticlePreset::Rain, "Rain", t);
    rain->transform()->localPosition = {0.0f, 0.5f, -0.012f};
    rain->shape = ParticleShapeType::Box;
    rain->boxSize = {1.3f, 0.02f, 0.002f};
    rain->startSpeed = MinMax(-3.0f, -2.4f);
    rain->startLifetime = MinMax(0.35f, 0.42f);
    rain->startSize = MinMax(0.012f, 0.018f);
    rain->rateOverTime = 120.0f;
    rain->gravityModifier = 0.0f;
    rain->maxParticles = 200;
    return dome;
}

// Four bands of colour arching over the hills.
GameObject* Rainbow() {
    GameObject* bow = GameObject::Create("Rainbow");
    const Color bands[] = {Color::Hex("#E0493E"), Color::Hex("#F5B942"), Color::Hex("#6CC070"),
                           Color::Hex("#5FA8D3")};
    for (int i = 0; i < 4; ++i) {
        const float r = 1.0f - 0.09f * static_cast<float>(i);
        Glow(Shape(T::Torus, "Band", &bow->transform,
                   {{0, 0, -0.004f * static_cast<float>(i)}, {r, 0.1f, r}, {90, 0, 0}}, bands[i]),
             0.6f);
    }
    return bow;
}

// The strikes are seen through the window: bolts sized for the pane, from above its top down to
// its sill, in front of the grey sky and behind the glass. The effect's look is put back when the
// storm ends.
class WindowLightning : public Component {
public:
    void OnEnable() override {
        LightningFlash::Settings& look = LightningFlash::settings();
        saved_ = look;
        look.groundHeight = kWindow.y - 0.45f;
        look.minLength = 0.6f;
        look.coreWidth = 0.025f;
        look.glowWidth = 0.16f;
    }
    void OnDisable() override { LightningFlash::settings() = saved_; }

private:
    LightningFlash::Settings saved_;
};

// The storm: a cold lightning light with two flash takes, and the lightning loop out beyond the
// window, where the strikes come down. Off until the weather turns stormy.
GameObject* ThunderBolts() {
    GameObject* bolts = GameObject::Create("ThunderBolts");
    bolts->SetActive(false);
    GameObject* flashLight = GameObject::Create("LightningLight", &bolts->transform);
    flashLight->transform.SetEulerAngles({30.0f, 200.0f, 0.0f});
    auto* light = flashLight->AddComponent<Light>();
    light->color = Color::Hex("#CAD6FF");
    auto flashes = std::make_shared<AnimatorController>("LightningFlashes");
    flashes->AddState("Idle");
    auto flicker = std::make_shared<AnimationClip>("Flicker", false);
    flicker->SetFloatCurve(
        "", "Light.intensity",
        AnimationCurve({{0.0f, 1.1f, 0, 0}, {0.06f, 0.2f, 0, 0}, {0.12f, 0.9f, 0, 0}, {0.5f, 0.0f, 0, 0}}));
    flashes->AddState("Flicker", flicker);
    auto flash = std::make_shared<AnimationClip>("Flash", false);
    flash->SetFloatCurve("", "Light.intensity", AnimationCurve({{0.0f, 1.3f, 0, 0}, {0.35f, 0.0f, 0, 0}}));
    flashes->AddState("Flash", flash);
    auto* lightAnimator = flashLight->AddComponent<Animator>();
    lightAnimator->SetRuntimeAnimatorController(flashes);

    GameObject* storm = GameObject::Create("Lightning", &bolts->transform);
    storm->transform.localPosition = kWindow + glm::vec3(0.2f, 0.45f, -0.002f);
    storm->AddComponent<WindowLightning>();
    auto* thunder = storm->AddComponent<AudioSource>();
    auto* loop = storm->AddComponent<LightningControl>();
    loop->initialThunderDelay = 0.1f;
    loop->DLight = Handle<Light>(light);
    loop->DLight_Animator = Handle<Animator>(lightAnimator);
    loop->LightningAnimations = {"Flicker", "Flash"};
    loop->Thunder_AS = Handle<AudioSource>(thunder);
    loop->Thunder_AClips = {AudioClip::Load(kThunderNearSound), AudioClip::Load(kThunderFarSound)};
    // Close enough that the second strike falls inside the 5 s reaction.
    loop->Sound_Delay_Lower = 0.3f;
    loop->Sound_Delay_Upper = 0.6f;
    loop->ThunderDelay_Lower = 1.4f;
    loop->ThunderDelay_Upper = 1.8f;
    return bolts;
}

struct Weather {
    WeatherController* controller = nullptr;
    WeatherHandler* handler = nullptr;
};

// The weather switch for this cutscene: the rain sky behind the window, the sky cameras, and the
// main camera of the room.
Weather WeatherRig(Cutscene& cut) {
    GameObject* rig = GameObject::Create("Weather", &cut.root()->transform);
    Weather w;
    w.controller = rig->AddComponent<WeatherController>();
    w.controller->mainCamera = Handle<Camera>(Camera::main());
    w.controller->sunnyAmbientSkyColor = RenderSettings::ambientSkyColor;
    w.controller->rainAmbientSkyColor = Color::Hex("#8A8F9E");
    // The sky camera paints a rainy grey behind everything; the thunder camera draws nothing of its
    // own (the strikes draw over the screen).
    GameObject* skyCam = GameObject::Create("SkyDomeCam", &rig->transform);
    auto* sky = skyCam->AddComponent<Camera>();
    sky->depth = -1.0f;
    sky->clearFlags = CameraClearFlags::SolidColor;
    sky->backgroundColor = Color::Hex("#7D8796");
    sky->cullingMask = 0;
    skyCam->SetActive(false);
    GameObject* thunderCam = GameObject::Create("ThunderCam", &rig->transform);
    auto* thunder = thunderCam->AddComponent<Camera>();
    thunder->depth = 1.0f;
    thunder->clearFlags = CameraClearFlags::DepthOnly;
    thunder->cullingMask = 0;
    thunderCam->SetActive(false);
    GameObject* dome = RainOutside();
    dome->transform.SetParent(&rig->transform, false);
    dome->transform.localPosition = kWindow + glm::vec3(0.0f, 0.0f, 0.005f);
    dome->SetActive(false);
    w.controller->SkyDomeCam = Handle<GameObject>(skyCam);
    w.controller->ThunderCam = Handle<GameObject>(thunderCam);
    w.controller->CloudySkyDome = Handle<GameObject>(dome);
    GameObject* bolts = ThunderBolts();
    bolts->transform.SetParent(&rig->transform, false);
    w.controller->ThunderBolts = Handle<GameObject>(bolts);
    w.controller->LightningControl =
        Handle<LightningControl>(bolts->GetComponentInChildren<LightningControl>(true));
    w.handler = rig->AddComponent<WeatherHandler>();
    w.handler->weatherController = Handle<WeatherController>(w.controller);
    return w;
}

void Weather_(Cutscene& cut, const Weather& w, float time, std::string name) {
    cut.At(time, [h = Handle<WeatherHandler>(w.handler), name] {
        if (h) h->InvokeChangeWeather(name);
    });
}

// The storm breaks: the weather switch turns stormy and its lightning loop strikes and thunders.
void Storm(Cutscene& cut, const Weather& w, float time) {
    cut.At(time, [c = Handle<WeatherController>(w.controller)] {
        if (c) c->SetWeatherTo_ThunderStorm();
    });
}

void Lounge(Cutscene& cut) {
    cut.Shot({-0.12f, 1.4f, -1.9f}, {-0.08f, 1.2f, 1.8f});
    cut.Place(BuildStool(), kStool);
}

CutsceneActor& Kid(Cutscene& cut, float yaw = 20.0f) {
    return cut.Member("Kid", kKid, yaw);
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Lounge(cut);
    Weather_(cut, WeatherRig(cut), 0.05f, "Rainy");
    CutsceneActor& kid = Kid(cut);
    for (int i = 0; i < 8; ++i) kid.Trigger(0.5f + 4.5f * static_cast<float>(i), "Sad");
    CutsceneActor& cat = Cat(cut);
    for (int i = 0; i < 8; ++i) cat.Trigger(2.0f + 4.5f * static_cast<float>(i), "Sad");
    cut.EmoteAt(Emote::Drop, kKid + glm::vec3(-0.35f, 1.0f, -0.2f), 1.0f);
    cut.Caption("Rain, rain, rain... the kid is so bored.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Lounge(cut);
    Weather_(cut, WeatherRig(cut), 0.0f, "Rainy");
    // The cat brings a ball of yarn; the kid turns round, and the game is on.
    const glm::vec3 play = kStool + glm::vec3(-0.55f, 0.0f, -0.35f);
    Cat(cut)
        .Holds("Yarn", ItemParent::Head, HeldPose{{0.0f, -0.1f, 0.17f}, {}, glm::vec3(0.8f)})
        .ItemShown(0.0f, 2.0f)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.55f, glm::mix(kCat, play, 0.4f) + glm::vec3(0, 0.1f, 0), 110, {}, kCatSize},
               {1.6f, play, 90, {}, kCatSize}})
        .Trigger(3.3f, "Happy");
    GameObject* yarn = cut.Prop("Yarn", {});
    cut.Show(yarn, 2.0f);
    const glm::vec3 drop = play + glm::vec3(0.22f, 0.08f, 0.0f);
    cut.Path(yarn, {{2.0f, drop, 0},
                    {2.5f, drop + glm::vec3(0.12f, 0.15f, 0.0f), 200},
                    {3.0f, drop + glm::vec3(0.22f, 0, 0), 360},
                    {3.6f, drop + glm::vec3(0.05f, 0.2f, 0.0f), 200},
                    {4.2f, drop, 0}});
    Kid(cut).Path({{1.2f, kKid, 20.0f}, {1.7f, kKid, 215.0f}}).Trigger(2.0f, "Laugh").Trigger(3.8f, "Happy");
    cut.EmoteAt(Emote::Heart, kKid + glm::vec3(-0.35f, 1.0f, -0.3f), 2.2f);
    cut.EmoteAt(Emote::Heart, play + glm::vec3(0.1f, 0.65f, -0.1f), 3.0f);
    cut.Caption(WithPetName("{name} brings a ball of yarn, and the kid cheers up."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Lounge(cut);
    const Weather weather = WeatherRig(cut);
    Weather_(cut, weather, 0.0f, "Rainy");
    // Up the curtain, claws out; the curtain tears, and the storm breaks.
    const glm::vec3 curtain{-0.41f, 0.95f, 2.15f};
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.55f, glm::mix(kCat, curtain, 0.5f) + glm::vec3(0, 0.35f, 0), 80, {}, kCatSize},
               {0.85f, curtain, 10, {-15, 0, 0}, kCatSize},
               {2.0f, curtain + glm::vec3(0, -0.1f, 0), 10, {-15, 0, 0}, kCatSize},
               {2.5f, curtain + glm::vec3(0.1f, -0.9f, -0.45f), 170, {}, kCatSize}})
        .Trigger(0.9f, "Angry")
        .Trigger(2.6f, "Angry");
    const Color cloth = Color::Hex("#E9897E");
    for (int i = 0; i < 4; ++i) {
        GameObject* shred = GameObject::Create("Shred");
        Matte(Shape(T::Cube, "Strip", &shred->transform, {{0, 0, 0}, {0.05f, 0.22f, 0.02f}}, cloth));
        cut.Place(shred, {});
        const float t0 = 1.1f + 0.2f * static_cast<float>(i);
        const glm::vec3 from = curtain + glm::vec3(-0.06f + 0.04f * static_cast<float>(i), 0.3f, -0.1f);
        cut.Show(shred, t0);
        cut.Path(shred, {{t0, from, 0, {0, 0, 10}},
                         {t0 + 0.7f,
                          from + glm::vec3(0.1f * static_cast<float>(i - 1), -1.15f, -0.3f),
                          90,
                          {80, 0, 40}}});
    }
    Storm(cut, weather, 1.1f);
    cut.Lights(1.0f, 0.75f);  // before the storm: the lightning light keeps its own flashes
    Kid(cut).Path({{1.2f, kKid, 20.0f}, {1.5f, kKid, 200.0f}}).Trigger(1.6f, "Sad");
    cut.EmoteAt(Emote::Anger, curtain + glm::vec3(0.3f, 0.5f, -0.3f), 1.0f, 3.0f);
    cut.EmoteAt(Emote::Exclaim, kKid + glm::vec3(0.35f, 1.0f, -0.2f), 1.4f, 3.8f);
    cut.Shake(1.0f, 2.0f, 1.2f);
    cut.Shake(3.0f, 3.6f, 0.8f);
    cut.Caption(WithPetName("{name} shreds the curtains as the thunder roars!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Lounge(cut);
    const Weather weather = WeatherRig(cut);
    Weather_(cut, weather, 0.0f, "Rainy");
    // A twirl, a flash of sparkles at the glass, and the sun is back with a rainbow.
    cut.At(1.6f, [c = Handle<WeatherController>(weather.controller)] {
        if (c) c->SetWeatherTo_Sunny();
    });
    GameObject* rainbow = cut.Place(Rainbow(), kWindow + glm::vec3(0.25f, -0.55f, 0.012f));
    cut.Show(rainbow, 1.7f);
    cut.Path(rainbow, {{1.7f, rainbow->transform.localPosition, 0, {}, 0.2f},
                       {2.5f, rainbow->transform.localPosition, 0, {}, 0.6f}});
    cut.Sparkles(kWindow + glm::vec3(0.0f, -0.2f, -0.2f), 1.2f, 3.5f, 0.6f);
    Cat(cut).Trigger(0.3f, "Special").Trigger(2.6f, "Happy");
    cut.Sparkles(kCat + glm::vec3(0, 0.3f, 0), 0.2f, 1.6f, 0.35f);
    Kid(cut).Trigger(2.0f, "Happy").Path({{2.6f, kKid, 20.0f}, {3.0f, kKid, 200.0f}}).Trigger(3.2f, "Laugh");
    cut.EmoteAt(Emote::Star, kKid + glm::vec3(-0.35f, 1.0f, -0.3f), 2.2f);
    cut.Caption(WithPetName("{name} chases the rain away with a rainbow!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript RainyAfternoonLevel() {
    ChoiceLevelScript script;
    script.name = "A rainy afternoon";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Bring a toy", "Shred the curtains", "Magic rainbow"};
    script.look.colorData = Color::Hex("#DCD8E6");
    return script;
}

}  // namespace ph::content

/*
 * Builds the start scene's objects in code: game state, sound, ads, analytics and one shared
 * canvas. Each builder creates an object, adds its components and then fills in their fields, so
 * the components get their references by hand rather than by searching for them. The loading
 * screen and the no-video panel are built switched off and handed to SharedUI as handles under
 * names from Constants. The loading screen's own components work on parts made here:
 * LoadingProgress gets the pet, the paws and the bar's fill, and LoadingAdRoom gets what has to
 * move or hide.
 */
#include "content/start/start_scene.h"

#include <string>

#include "content/sounds/game_sounds.h"
#include "content/start/loading_ad_room.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_caller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/mrec_ad.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/loading.h"
#include "game/flow/loading_progress.h"
#include "game/flow/shared_ui.h"
#include "game/state/constants.h"
#include "game/state/game_manager.h"

namespace ph::content {
namespace {

// Puts two sources on one object: effects, which stay quiet until something plays them, and music,
// which loops and starts by itself. SoundManager is added last and is given both, along with the
// clips.
void BuildSoundManager() {
    GameObject* object = GameObject::Create("SoundManager");
    auto mixer = AudioMixer::Load(kGameMixer);
    auto* effects = object->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    auto* music = object->AddComponent<AudioSource>();
    music->clip = AudioClip::Load(kBackgroundMusic);
    music->loop = true;
    music->playOnAwake = true;
    // Routing needs the mixer. Without it the sources keep their default output and the rest is
    // set up all the same.
    if (mixer) {
        effects->outputAudioMixerGroup = mixer->FindGroup("SFX");
        music->outputAudioMixerGroup = mixer->FindGroup("BG");
    }
    auto* sound = object->AddComponent<SoundManager>();
    sound->gamePlayEffectsSource = effects;
    sound->BackgroundSoundSource = music;
    sound->audioMixer = mixer;
    // The music source has loaded this clip already, so its pointer is reused.
    sound->BgAudio = music->clip;
    sound->HideAudio = AudioClip::Load(kHideSound);
    sound->whistleAudio = AudioClip::Load(kWhistleSound);
    sound->buttonClick = AudioClip::Load(kButtonClickSound);
    sound->coinPick = AudioClip::Load(kCoinPickSound);
    sound->LevelCompleteAudio = AudioClip::Load(kLevelCompleteSound);
    sound->EatingAudio = AudioClip::Load(kEatingSound);
}

// The title, a sitting cat, paw prints walking along and a bar that fills while the scene loads.
Handle<GameObject> BuildLoadingScreen(Transform* canvas) {
    using namespace ui;
    GameObject* screen = Node("Loading", canvas);
    // Switched off before the components below are added: LoadingAdRoom::OnEnable reads handles
    // that are filled in only near the end of this function, so it has to run later, when the
    // screen is shown.
    screen->SetActive(false);
    Transform* s = &screen->transform;
    AddImage(screen, "", Color::Hex("#FBE3C0"));
    StretchAlongEdge(MakeImage("Glow", s, "VerticalFade", Color::Hex("#FFF7E8").WithAlpha(0.9f)), 1.0f,
                     1100.0f);
    // The fade turned over: warm at the bottom edge, gone by the middle of the screen.
    GameObject* floor =
        StretchAlongEdge(MakeImage("Floor", s, "VerticalFade", Color::Hex("#EDBF8C")), 0.0f, 760.0f);
    // StretchAlongEdge leaves the pivot on the bottom edge, and a half turn about that would swing
    // the fade below the screen. With the pivot in the centre and y at 380, half of the 760
    // height, the turned image still covers 0 to 760.
    Rect(floor)->pivot = {0.5f, 0.5f};
    Rect(floor)->anchoredPosition = {0.0f, 380.0f};
    floor->transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});

    // Halo, shadow and cat share one node that fills the screen, so LoadingAdRoom can lift them
    // together with a single offset: raised by 300, the cat's centre goes from 340 to 640 above
    // the middle.
    GameObject* art = Node("Art", s);
    Transform* a = &art->transform;
    Place(MakeImage("Halo", a, "SoftCircle", Color::White().WithAlpha(0.85f)), {0.5f, 0.5f}, {0.0f, 330.0f},
          {720.0f, 720.0f});
    Place(MakeImage("Shadow", a, "SoftCircle", Color::Hex("#8A5A3C").WithAlpha(0.25f)), {0.5f, 0.5f},
          {0.0f, 120.0f}, {420.0f, 70.0f});
    GameObject* pet = Place(MakeImage("Pet", a, "CatSilhouette", Color::Hex("#F0A04B")), {0.5f, 0.5f},
                            {0.0f, 340.0f}, {460.0f, 460.0f});
    // A child of the cat, so its position counts from the cat's centre and it follows when the cat
    // is moved.
    Place(MakeImage("Heart", &pet->transform, "Heart", ui::kAngry), {0.5f, 0.5f}, {150.0f, 170.0f},
          {70.0f, 70.0f});

    Text* title = MakeLabel("Title", s, "Pawhaven", 140.0f, true);
    Place(title->gameObject(), {0.5f, 0.5f}, {0.0f, -70.0f}, {1000.0f, 190.0f});
    Text* tagline =
        MakeLabel("Tagline", s, "A cosy home for a little cat", 48.0f, false, Color::Hex("#7A5A44"));
    Place(tagline->gameObject(), {0.5f, 0.5f}, {0.0f, -185.0f}, {1000.0f, 80.0f});

    auto* progress = screen->AddComponent<LoadingProgress>();
    progress->pet = pet;
    GameObject* paws = Place(Node("Paws", s), {0.5f, 0.0f}, {0.0f, 520.0f}, {900.0f, 120.0f});
    // Six prints 120 apart, centred on the row: x runs from -300 to 300, and y alternates between
    // -18 and 18 like left and right feet. Print 3, for example, sits at x 60, y 18.
    for (int i = 0; i < 6; ++i) {
        const float x = -300.0f + 120.0f * static_cast<float>(i);
        const float y = (i % 2 == 0) ? -18.0f : 18.0f;
        GameObject* paw =
            Place(MakeImage("Paw" + std::to_string(i), &paws->transform, "Paw", Color::Hex("#B9774A")),
                  {0.5f, 0.5f}, {x, y}, {76.0f, 76.0f});
        paw->transform.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        // Added from left to right, so the list's order is the order along the row.
        progress->paws.emplace_back(paw->GetComponent<Image>());
    }
    GameObject* track = Place(MakeImage("ProgressTrack", s, "Pill", Color::Hex("#D9B48A")), {0.5f, 0.0f},
                              {0.0f, 360.0f}, {780.0f, 72.0f});
    GameObject* fill = MakeImage("ProgressFill", &track->transform, "Pill", kGold);
    // An inset of 8 on each side leaves the track visible as a rim: the 780 by 72 track holds a
    // 764 by 56 fill.
    Rect(fill)->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    auto* fillImage = fill->GetComponent<Image>();
    // The fill keeps its full rect and only the drawn share of its width changes, so progress is a
    // single number from 0, empty, to 1, full.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;
    progress->fill = fillImage;
    Text* loading = MakeLabel("LoadingText", s, "Loading...", 46.0f, false, Color::Hex("#6B4B36"));
    Place(loading->gameObject(), {0.5f, 0.0f}, {0.0f, 250.0f}, {800.0f, 80.0f});

    screen->AddComponent<Loading>();
    // The medium rectangle while the screen is up between levels (the first start-up shows none),
    // with room made for it first.
    auto* room = screen->AddComponent<LoadingAdRoom>();
    room->art = Handle<GameObject>(art);
    // The bar's top is at 432 (360 plus its height of 72). The row of prints starts at 520 and
    // drops to 460 when room is made, so it still clears the bar; check this when changing any of
    // these heights.
    room->paws = Handle<GameObject>(paws);
    room->words = {Handle<GameObject>(title->gameObject()), Handle<GameObject>(tagline->gameObject())};
    screen->AddComponent<MRecAd>();
    return Handle<GameObject>(screen);
}

// Shown by the ad network when it has no rewarded video to play.
Handle<GameObject> BuildNoVideo(Transform* canvas) {
    using namespace ui;
    GameObject* menu = Node("NoVideo", canvas);
    menu->SetActive(false);
    MakeDimmer("Dimmer", &menu->transform);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 620.0f});
    Place(MakeLabel("Title", &panel->transform, "No video right now", 68.0f, true)->gameObject(),
          {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 110.0f});
    Place(MakeLabel("Message", &panel->transform, "Please try again in a little while.", 46.0f)->gameObject(),
          {0.5f, 0.5f}, {0.0f, 50.0f}, {760.0f, 140.0f});
    MakeButton("CloseButton", &panel->transform, "OK", kPolite, {0.5f, 0.0f}, {0.0f, 120.0f},
               {440.0f, 160.0f}, [] {
                   // The controller is looked up at the moment of the press, so the button holds
                   // no pointer to it and does nothing if there is none.
                   if (SharedUI::Instance) SharedUI::Instance->CloseSubMenu();
               });
    return Handle<GameObject>(menu);
}

}  // namespace

void BuildStartScene() {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    BuildSoundManager();
    GameObject* ads = GameObject::Create("Ads");
    ads->AddComponent<RewardedAdsController>();
    ads->AddComponent<AdsCaller>();
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdmobManager>();
    ads->AddComponent<AppOpenAdManager>();
    GameObject::Create("Analytics")->AddComponent<FirebaseManager>();

    // Drawn over everything, so the loading screen covers the next scene until it is ready.
    GameObject* canvas = ui::MakeCanvas("SharedUI", 100);
    // The controller goes on the canvas that is the parent of both screens. The loading screen is
    // listed with the full menus and the no-video panel with the sub-menus, which is the kind its
    // OK button closes.
    auto* shared = canvas->AddComponent<SharedUI>();
    shared->allMenus.push_back({std::string(Constants::Loading), BuildLoadingScreen(&canvas->transform)});
    shared->subMenus.push_back({std::string(Constants::NoVideo), BuildNoVideo(&canvas->transform)});
}

}  // namespace ph::content

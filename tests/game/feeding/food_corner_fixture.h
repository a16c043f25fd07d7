/*
 * Assembles a small playable scene and gives tests the means to act on it and read the outcome.
 * SetUp creates the systems, lets Build place the objects and runs one frame, so a test starts
 * with the components awake. Tests act by sending pointer events or by moving the box directly,
 * advance time with Frames or RunFor, and then read the recorded events, the heap's height and the
 * pouring source. The raw pointers own nothing and must not be used after TearDown.
 */
#pragma once
// A feeding corner on a bare floor, seen by a camera: the food box (draggable, tagged
// "PlayerFood"), the bowl with its heap and trigger volume, a pet with an "isEating" animator, and
// a hand hint; pointer input routed to the colliders, the sound manager on the recording backend,
// and the hub. A fresh data folder for every test.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation_system/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "game/audio_env/sound_manager.h"
#include "game/feeding/food_bowl.h"
#include "game/feeding/food_drag.h"
#include "game/feeding/food_manager.h"
#include "game/feeding/foody_player.h"
#include "game/game_test.h"
#include "game/state/event_manager.h"
#include "game/state/prefs_store.h"
#include "game/state/prefs_test_support.h"
#include "game/state/user_prefs.h"

namespace ph::testing {

// Makes a silent clip whose length is real, so playback takes its proper time. The low rate keeps
// it small: 2.4 seconds is 2400 zero samples.
inline std::shared_ptr<const AudioClip> QuietClip(const char* name, float seconds) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(name, rate, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

// Writes down the feeding events in the order the hub raised them.
class FeedingEvents : public Component {
public:
    // The events are static and outlive this component, so each subscription needs its matching
    // removal in OnDisable.
    void OnEnable() override {
        EventManager::OnFoodFallEvent.Subscribe(this, &FeedingEvents::Fall);
        EventManager::OnFoodBowlFilled.Subscribe(this, &FeedingEvents::Filled);
    }
    void OnDisable() override {
        EventManager::OnFoodFallEvent.Unsubscribe(this, &FeedingEvents::Fall);
        EventManager::OnFoodBowlFilled.Unsubscribe(this, &FeedingEvents::Filled);
    }
    // One event carries both the start and the end of the fall. Its entries share a list with the
    // filled event, so a test can check the order across the two.
    void Fall(bool falling) { seen.push_back(falling ? "fall" : "stop"); }
    void Filled() { seen.push_back("filled"); }
    std::vector<std::string> seen;
};

class FoodCornerTest : public GameTest {
protected:
    // The level root is never moved, so these local positions under it are also world positions,
    // which the box helpers below rely on.
    static constexpr glm::vec3 kBoxHome{-0.6f, 0.1f, 0.0f};
    static constexpr glm::vec3 kBowlAt{0.6f, 0.0f, 0.0f};
    static constexpr glm::vec3 kHeapEmpty{0.0f, -0.05f, 0.0f};
    static constexpr glm::vec3 kHeapFull{0.0f, 0.05f, 0.0f};

    void SetUp() override {
        // Set before Build, so the value already holds when the scene's components wake.
        UserPrefs::isFoodAvailable = true;
        // The recording backend is in place before any audio source is created.
        sounds = &Audio::UseRecordingBackend();
        runtime = std::make_unique<Runtime>();
        animation = std::make_unique<AnimationSystem>(*runtime);
        runtime->AddSystem(FrameSlot::PointerInput, &input);
        physics = std::make_unique<PhysicsWorld>();
        // The camera is looked up on each call instead of being captured, because Build has not
        // created it yet. With no main camera there is no ray, and so nothing to hit.
        physics->SetPointerRayProvider([](glm::vec2 px) -> std::optional<Ray> {
            Camera* camera = Camera::main();
            return camera ? std::optional<Ray>(camera->ScreenPointToRay(px)) : std::nullopt;
        });
        runtime->AddSystem(FrameSlot::Physics, physics.get());
        Build();
        runtime->Frame();  // first frames: homes captured, the sound manager takes over
        // Drops what was logged during setup, so a test that inspects the log sees only its own
        // messages.
        Debug::ClearCaptured();
    }
    void TearDown() override {
        // The runtime was given plain pointers to these two systems, so they are taken out before
        // anything is destroyed. The animation system was built on the runtime and has to go
        // before it.
        runtime->RemoveSystem(physics.get());
        runtime->RemoveSystem(&input);
        animation.reset();
        runtime.reset();
        physics.reset();
    }

    void Build() {
        GameObject* hub = GameObject::Create("Hub");
        hub->AddComponent<EventManager>();
        // The recorder sits beside the hub and is added before the bowl and the box, so it is
        // listening before either can raise an event.
        events = hub->AddComponent<FeedingEvents>();

        GameObject* audio = GameObject::Create("SoundManager");
        auto* effects = audio->AddComponent<AudioSource>();
        effects->playOnAwake = false;
        sound = audio->AddComponent<SoundManager>();
        sound->gamePlayEffectsSource = effects;
        sound->buttonClick = QuietClip("click", 0.1f);
        sound->EatingAudio = QuietClip("eating", 2.4f);

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform.localPosition = {0.0f, 1.0f, -4.0f};
        camera->transform.LookAt({0.0f, 0.3f, 0.0f});
        camera->AddComponent<Camera>();

        GameObject* manager = GameObject::Create("FoodManager");
        level = GameObject::Create("FoodLevel");
        foodManager = manager->AddComponent<FoodManager>();
        foodManager->_foodLevel = level;
        // Woken before its level is filled in: the manager's wake step only toggles the root.
        Transform* root = &level->transform;

        GameObject* box = GameObject::Create("FoodBox", root);
        // The tag comes from the bowl's own constant, so the box and the bowl cannot drift apart.
        box->tag = FoodBowl::kFoodTag;
        box->transform.localPosition = kBoxHome;
        box->AddComponent<BoxCollider>()->size = glm::vec3(0.25f);
        droplets = GameObject::Create("Droplets", &box->transform);
        droplets->SetActive(false);
        hand = GameObject::Create("HandHint", root);
        drag = box->AddComponent<FoodDrag>();
        drag->foodDroplets = droplets;
        drag->handCanvas = hand;
        drag->_endRotation = Transform::EulerToQuat({0.0f, 0.0f, -110.0f});

        GameObject* bowlObject = GameObject::Create("Bowl", root);
        bowlObject->transform.localPosition = kBowlAt;
        auto* volume = bowlObject->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.5f, 1.2f, 0.6f};
        // Around the bowl the volume spans x 0.35 to 0.85, y -0.1 to 1.1 and z -0.3 to 0.3. The
        // box at home ends at x -0.475, well clear of it.
        volume->center = {0.0f, 0.5f, 0.0f};
        GameObject* heap = GameObject::Create("Heap", &bowlObject->transform);
        heap->transform.localPosition = kHeapEmpty;
        pouring = bowlObject->AddComponent<AudioSource>();
        pouring->clip = QuietClip("pouring", 2.0f);
        pouring->loop = true;
        pouring->playOnAwake = false;
        bowl = bowlObject->AddComponent<FoodBowl>();
        bowl->food = heap;
        // The heap starts exactly at the bowl's initial position. heapFill measures against the
        // same two constants, so all of them have to change together.
        bowl->initialFoodPosition = kHeapEmpty;
        bowl->targetFoodPosition = kHeapFull;
        bowl->_source = pouring;

        GameObject* pet = GameObject::Create("Pet", root);
        pet->transform.localPosition = {0.6f, 0.0f, 0.5f};
        auto controller = std::make_shared<AnimatorController>("Pet");
        // The parameter is the part that matters here: the single state has no motion, and tests
        // can read the flag from the animator.
        controller->AddParameter("isEating", AnimatorControllerParameterType::Bool);
        controller->AddState("Idle", nullptr);
        petAnimator = pet->AddComponent<Animator>();
        petAnimator->SetRuntimeAnimatorController(controller);
        eater = pet->AddComponent<FoodyPlayer>();
    }

    // Runs whole frames until the time is reached. The tiny allowance stops rounding from adding a
    // frame: at 60 frames a second, half a second should take 30, even if the sum falls a hair
    // short.
    void RunFor(double seconds) {
        const double end = runtime->clock().timeAsDouble() + seconds - 1e-9;
        while (runtime->clock().timeAsDouble() < end) runtime->Frame();
    }
    void Frames(int count) { runtime->RunFrames(count); }
    void Send(PointerPhase phase, glm::vec2 px, int pointer = 0) {
        // The event is only queued, so a frame has to run before it can have any effect.
        input.QueueInjectedEvent({phase, px, pointer});
    }

    Transform* box() const { return drag->transform(); }
    glm::vec2 OnScreen(glm::vec3 world) const {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Puts the box straight into (or out of) the bowl's volume, as a player's hand would.
    void PutBoxInBowl() {
        // The point lies 0.4 above the bowl, inside the trigger volume. The frame that follows
        // lets physics notice the overlap; without it the bowl would not have reacted yet.
        box()->SetPosition(kBowlAt + glm::vec3(0.0f, 0.4f, 0.0f));
        Frames(1);
    }
    void TakeBoxOut() {
        box()->SetPosition(kBoxHome);
        Frames(1);
    }
    float heapFill() const {
        // Gives 0 for an empty bowl and 1 for a full one: a heap at y 0 is (0 + 0.05) / 0.1 = 0.5.
        // The result is not clamped, so overshoot shows as a value above 1.
        return (bowl->food->transform.localPosition.y - kHeapEmpty.y) / (kHeapFull.y - kHeapEmpty.y);
    }
    bool pouringHeard() const { return pouring->isPlaying(); }

    Input input;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<PhysicsWorld> physics;
    RecordingAudioBackend* sounds = nullptr;
    SoundManager* sound = nullptr;
    FeedingEvents* events = nullptr;
    FoodManager* foodManager = nullptr;
    GameObject* level = nullptr;
    FoodDrag* drag = nullptr;
    FoodBowl* bowl = nullptr;
    FoodyPlayer* eater = nullptr;
    Animator* petAnimator = nullptr;
    AudioSource* pouring = nullptr;
    GameObject* droplets = nullptr;
    GameObject* hand = nullptr;
};

}  // namespace ph::testing

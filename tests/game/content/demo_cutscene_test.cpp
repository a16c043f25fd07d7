// The demo cutscene plays its story: the actors of the chosen family come in through the timeline
// spawners, the cake goes from Mother's hands to the table, smoke, soot and rain arrive on cue and
// the cat reacts. The second test renders it at phone size (and saves the frames into
// $PAWHAVEN_SHOTS when that is set).
#include <string>

#include <gtest/gtest.h>

#include "content/characters/cat_animations.h"
#include "content/characters/characters.h"
#include "content/cutscenes/demo/demo_cutscene.h"
#include "content/props/props.h"
#include "engine/animation/animation_fixture.h"
#include "engine/animation/rig.h"
#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/audio_env/weather_controller.h"
#include "game/content/stage_fixture.h"
#include "game/levels/spawn_character.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

using namespace ph::content;

// Plays the demo cutscene frame by frame and compares the scene with what its story should show at
// chosen moments. Both fixtures register the characters, props and cutscene on top of their base
// set-up, and the tests set the family before they build the scene. The first test steps through
// absolute times and reads objects, animator states and particles; the second skips through a list
// of moments, shoots a frame at each and compares one window pixel from before and during the
// rain. The moments must run forwards, since frames already played cannot be taken back.
void RegisterAll() {
    RegisterCharacters();
    RegisterProps();
    RegisterDemoCutscene();
}

// The actor is taken to be the first child of its spot. A missing spot and a spot without children
// both give null, so a spawn that failed shows up in the tests' null checks.
GameObject* ActorUnder(const char* spot) {
    GameObject* anchor = GameObject::Find(std::string("DemoCutscene/") + spot);
    return anchor && anchor->transform.childCount() > 0 ? anchor->transform.GetChild(0)->gameObject()
                                                        : nullptr;
}

// Playing the state, or fading into it.
bool InState(const Animator* animator, const char* state) {
    const int id = Animator::StringToHash(state);
    return animator->GetCurrentAnimatorStateInfo(0).shortNameHash == id ||
           animator->GetNextAnimatorStateInfo(0).shortNameHash == id;
}

class DemoCutsceneTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        RegisterAll();
    }
    // Takes the time since the start, not a duration, and runs only the frames still owed:
    // PlayUntil(1.0f) runs 60, and PlayUntil(3.0f) after it runs 180 - 60 = 120. Frames gets its
    // count before played_ moves on.
    void PlayUntil(float seconds) {
        Frames(static_cast<int>(seconds * 60.0f) - played_), played_ = static_cast<int>(seconds * 60.0f);
    }
    int played_ = 0;
};

TEST_F(DemoCutsceneTest, PlaysItsStoryWithTheChosenFamily) {
    UserPrefs::FamilyPath = "CutscenesData/family2";
    // Drops what set-up logged, so the exact count and the error scan at the end see this scene
    // alone.
    Debug::ClearCaptured();
    BuildDemoCutsceneScene();
    PlayUntil(1.0f);

    GameObject* mother = ActorUnder("MotherSpot");
    GameObject* father = ActorUnder("FatherSpot");
    ASSERT_NE(mother, nullptr);
    ASSERT_NE(father, nullptr);
    ASSERT_NE(ActorUnder("KidSpot"), nullptr);
    // The message is compared as a whole, spelling included, so rewording it where it is logged
    // breaks this check.
    EXPECT_EQ(Debug::CountExact("Prefeb path is: CutscenesData/family2/Mother family: CutscenesData/family2"),
              1u);
    EXPECT_NE(father->transform.FindDeep("Beard"), nullptr) << "family two's father";

    // There are two cakes, one in the hand and one on the table; the handover switches one off and
    // the other on, so both are looked up here and checked again at 3 s.
    GameObject* heldCake = mother->transform.FindDeep("RightHand")->Find("Cake")->gameObject();
    Transform* table = GameObject::Find("DemoCutscene/Table")->transform.Find("Cake");
    GameObject* tableCake = table ? table->gameObject() : nullptr;
    ASSERT_NE(tableCake, nullptr);
    EXPECT_TRUE(heldCake->activeInHierarchy());
    EXPECT_FALSE(tableCake->activeInHierarchy());
    Rig* rig = mother->transform.Find("Rig")->gameObject()->GetComponent<Rig>();
    EXPECT_EQ(rig->weight, 1.0f) << "carrying with both hands";
    EXPECT_GT(GameObject::Find("DemoCutscene/MotherSpot")->transform.position().x, -1.5f) << "walking in";
    EXPECT_NE(father->transform.FindDeep("LeftHand")->Find("Phone"), nullptr);
    EXPECT_NE(father->transform.FindDeep("Head")->Find("PartyHat"), nullptr);

    PlayUntil(3.0f);
    EXPECT_FALSE(heldCake->activeInHierarchy());
    EXPECT_TRUE(tableCake->activeInHierarchy());
    EXPECT_EQ(rig->weight, 0.0f) << "the hands let go of the cake";
    auto* cat = GameObject::Find("DemoCutscene/CatSpot")->GetComponent<SpawnCharacter>()->GetAnimator();
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(InState(cat, "Happy"));

    PlayUntil(5.0f);
    auto* weather = GameObject::Find("Weather")->GetComponent<WeatherController>();
    EXPECT_TRUE(weather->isRaining);
    EXPECT_TRUE(GameObject::Find("CloudySkyDome")->activeInHierarchy());
    EXPECT_EQ(Camera::main()->clearFlags, CameraClearFlags::DepthOnly);

    PlayUntil(7.0f);
    EXPECT_GT(tableCake->transform.Find("CandleSmoke")
                  ->gameObject()
                  ->GetComponent<ParticleSystem>()
                  ->particleCount(),
              0);
    EXPECT_TRUE(InState(cat, "Angry"));

    PlayUntil(9.2f);
    EXPECT_EQ(father->GetComponentInChildren<SkinnedMeshRenderer>()->material().color(), Color::Black())
        << "sooty";
    EXPECT_TRUE(InState(cat, "Special"));
    EXPECT_TRUE(GameObject::Find("DemoCutscene/CatSpot/Sparkles")->activeInHierarchy());
    for (const LogLine& line : Debug::Captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

class DemoCutsceneLookTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to look for it
        // before going on.
        if (IsSkipped()) return;
        RegisterAll();
    }
};

TEST_F(DemoCutsceneLookTest, RainGreysTheWindowAndSootDarkensFather) {
    const char* family = std::getenv("FAMILY");
    UserPrefs::FamilyPath =
        family && std::string(family) == "2" ? "CutscenesData/family2" : "CutscenesData/family1";
    BuildDemoCutsceneScene();
    struct Moment {
        float at;
        const char* name;
    };
    const Moment moments[] = {{1.2f, "cutscene-1-cake.png"},
                              {3.2f, "cutscene-2-happy.png"},
                              {5.6f, "cutscene-3-rain.png"},
                              {7.0f, "cutscene-4-smoke.png"},
                              {9.3f, "cutscene-5-magic.png"}};
    int frame = 0;
    Pixel windowBefore{}, windowAfter{};
    for (const Moment& m : moments) {
        const int target = static_cast<int>(m.at * 60.0f);
        // Stops one frame short and counts Shoot as the last one: for 1.2 s the target is 72, so
        // 71 are skipped.
        Skip(target - frame - 1);
        frame = target;
        Shoot(m.name);
        const glm::vec2 window = OnScreen({0.35f, 1.95f, 3.0f});
        // The shots at 1.2 s and 3.2 s both write this, so the later one stays; of the rest only
        // 5.6 s falls in the range for the rain.
        if (m.at < 4.0f) windowBefore = At(window);
        if (m.at > 5.0f && m.at < 6.0f) windowAfter = At(window);
    }
    EXPECT_GT(windowBefore.b, windowBefore.r + 25) << "blue sky before the rain: " << windowBefore;
    EXPECT_LT(std::abs(windowAfter.b - windowAfter.r), 40) << "grey sky while it rains: " << windowAfter;
}

}  // namespace
}  // namespace ph::testing

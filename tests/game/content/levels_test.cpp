// The thirteen choice levels as the level loader makes them: each builds cleanly for either family
// with its caption, its three reactions, its actors and its times, and each choice plays its own
// reaction and completes the level after that reaction's duration.
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/characters/characters.h"
#include "content/characters/family.h"
#include "content/game_content.h"
#include "content/levels/choice_levels.h"
#include "content/levels/cutscene_kit.h"
#include "content/props/props.h"
#include "content/sounds/game_sounds.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/effects/lightning_flash.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio_env/weather_controller.h"
#include "game/content/stage_fixture.h"
#include "game/hud/screen_fixture.h"
#include "game/levels/add_force.h"
#include "game/levels/auto_disable.h"
#include "game/levels/cut_scene_trigger.h"
#include "game/levels/level.h"
#include "game/levels/message_behaviour.h"
#include "game/levels/object_spawner.h"
#include "game/levels/pe_destroy_timed.h"
#include "game/levels/remove_animator_component.h"
#include "game/levels/spawn_multiple_objects_for_timeline.h"
#include "game/levels/spawn_object_for_timeline.h"
#include "game/levels/timeline_event.h"
#include "game/state/user_prefs.h"
#include "platform/analytics/second_analytics_sdk.h"
#include "platform/platform.h"
#include "platform/weather_fx/thunderstorm_effect.h"

namespace ph::testing {
namespace {

// Builds the choice levels from their prefabs, plays them and checks the outcome against each
// level's script. The main fixture's parameter is the level's number; MakeLevel turns it into a
// live level, and the tests wait for the choice canvas, click a button and follow the reaction.
// Two derived fixtures look closer at levels with special effects, and a separate one renders the
// real gameplay scene. Reactions are kept in the order polite, angry, rewarded in several parallel
// arrays, which must stay in step. Each test ends by requiring that nothing but Info lines was
// logged.
constexpr const char* kReactionNames[] = {"PoliteCutScene", "AngryCutScene", "RewardedCutScene"};

// Collects every captured line that is not plain Info. Returning the texts instead of a count lets
// a failed comparison with the empty list print what went wrong.
std::vector<std::string> Problems() {
    std::vector<std::string> lines;
    for (const LogLine& line : Debug::Captured()) {
        if (line.level != LogLevel::Info) lines.push_back(line.text);
    }
    return lines;
}

class ChoiceLevelTest : public ScreenTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        content::RegisterGameSounds();
        content::RegisterCharacters();
        content::RegisterProps();
        content::RegisterChoiceLevels();
        auto settings = platform::PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
        platform = std::make_unique<platform::Platform>(*runtime, settings);
        // Comes last so that lines logged while registering and starting the platform do not count
        // as a level's problems.
        Debug::ClearCaptured();
    }
    void TearDown() override {
        // The platform was built on *runtime, so it goes before the base fixture takes its own
        // things down.
        platform.reset();
        ScreenTest::TearDown();
    }
    int index() const { return GetParam(); }
    const content::ChoiceLevelScript& script() const { return content::ChoiceLevel(index()); }

    // Gives null when the path has no prefab, when nothing was instantiated or when the root has
    // no Level. The caller destroys the level's object; the tests then run one more frame before
    // reading the log, so trouble during removal is reported too.
    Level* MakeLevel() {
        const Prefab* prefab = Resources::Load(content::LevelPath(index()));
        if (!prefab) return nullptr;
        GameObject* root = Instantiate(*prefab);
        return root ? root->GetComponent<Level>() : nullptr;
    }
    // Every actor below `cutscene` came from its spawner's template: family members from the chosen
    // family's folder, by a family-relative path, the pet from the characters library.
    void ExpectActorsResolved(GameObject* cutscene, const std::string& family) {
        int members = 0;
        for (auto* spawner : cutscene->GetComponentsInChildren<SpawnObjectForTimeline>(true)) {
            ++members;
            EXPECT_TRUE(spawner->isToUseSaveFamilyPath) << spawner->name();
            // rfind with position 0 can match only at the start, which makes this a starts-with
            // test. The added slash keeps a folder such as family10 from passing for family1.
            EXPECT_EQ(spawner->prefebPath.rfind(family + "/", 0), 0u) << spawner->prefebPath;
            EXPECT_TRUE(spawner->_animator) << spawner->prefebPath << " spawned no actor";
        }
        EXPECT_GE(members, 1) << cutscene->name << " has no family member";
        int pets = 0;
        for (auto* spawner : cutscene->GetComponentsInChildren<SpawnMultipleObjectsForTimeLine>(true)) {
            ++pets;
            EXPECT_EQ(spawner->prefebPath, content::kCatPath);
            EXPECT_TRUE(spawner->_animator) << "the pet did not spawn in " << cutscene->name;
        }
        EXPECT_EQ(pets, 1) << cutscene->name;
    }
    Button* ChoiceButton(Level* level, const char* name) {
        Transform* found = level->canvasObject ? level->canvasObject->transform.Find(name) : nullptr;
        return found ? found->gameObject()->GetComponent<Button>() : nullptr;
    }

    std::unique_ptr<platform::Platform> platform;
};

TEST_P(ChoiceLevelTest, BuildsCleanlyForBothFamiliesWithCaptionsReactionsActorsAndTimes) {
    for (std::string_view family : content::kFamilyPaths) {
        SCOPED_TRACE(std::string(family));
        UserPrefs::FamilyPath = std::string(family);
        Level* level = MakeLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_FLOAT_EQ(level->_durationOfPoliteScene, script().level.durationOfPoliteScene);
        EXPECT_FLOAT_EQ(level->_durationOfAngryScene, script().level.durationOfAngryScene);
        EXPECT_FLOAT_EQ(level->_durationOfRewardedScene, script().level.durationOfRewardedScene);
        // Matching the script is not enough: a zero in the script itself would match too.
        for (float seconds : {level->_timeToEnableCanvas, level->_durationOfPoliteScene,
                              level->_durationOfAngryScene, level->_durationOfRewardedScene}) {
            EXPECT_GT(seconds, 0.0f);
        }
        ASSERT_TRUE(level->_startingCutScene);
        EXPECT_FALSE(content::CaptionOf(level->_startingCutScene.get()).empty());
        ASSERT_TRUE(level->_levelData);
        // Same order as kReactionNames, because the loop below uses one index for both.
        const Prefab* reactions[] = {&level->_levelData->PoliteCutScene, &level->_levelData->AngryCutScene,
                                     &level->_levelData->RewardedCutScene};
        // The spawners get a frame to bring in their actors before these are looked for.
        runtime->Frame();
        ExpectActorsResolved(level->_startingCutScene.get(), std::string(family));
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(kReactionNames[r]);
            ASSERT_TRUE(reactions[r]->build);
            EXPECT_EQ(reactions[r]->path, content::LevelReactionPath(index(), kReactionNames[r]));
            GameObject* reaction = Instantiate(*reactions[r], level->transform());
            ASSERT_NE(reaction, nullptr);
            EXPECT_NE(reaction->GetComponent<PlayableDirector>(), nullptr);
            EXPECT_FALSE(content::CaptionOf(reaction).empty());
            runtime->Frame();
            ExpectActorsResolved(reaction, std::string(family));
            // Each reaction is removed, with a frame run after it, before the next one is made, so
            // no two of them play under the level at once.
            Destroy(reaction);
            runtime->Frame();
        }
        Destroy(level->gameObject());
        runtime->Frame();
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_P(ChoiceLevelTest, EachChoicePlaysItsOwnReactionAndCompletesAfterItsDuration) {
    const char* buttons[] = {"PoliteButton", "AngryButton", "RewardedButton"};
    const float durations[] = {script().level.durationOfPoliteScene, script().level.durationOfAngryScene,
                               script().level.durationOfRewardedScene};
    for (int choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(buttons[choice]);
        const int before = Completions();
        Level* level = MakeLevel();
        ASSERT_NE(level, nullptr);
        RunFor(level->_timeToEnableCanvas + 0.05);
        ASSERT_TRUE(level->canvasObject && level->canvasObject->activeInHierarchy());
        Button* button = ChoiceButton(level, buttons[choice]);
        ASSERT_NE(button, nullptr);
        // Has a rewarded ad ready before the click, which the third choice needs; the first two go
        // straight to their reaction.
        second.rewardedReady = true;
        button->onClick.Invoke();
        if (choice == 2) WatchRewardedAdToTheEnd();
        // Read after the ad has been watched, so that the ad's time is not counted into the
        // reaction's duration.
        const double chosenAt = Now();
        ASSERT_NE(level->reaction(), nullptr);
        EXPECT_EQ(level->reaction()->name, kReactionNames[choice]);
        EXPECT_FALSE(level->_startingCutScene->activeSelf());
        // Looks 0.05 s either side of the end: for a reaction of 4 s there must be no completion
        // at 3.95 s and exactly one at 4.05 s.
        RunUntil(chosenAt + durations[choice] - 0.05);
        EXPECT_EQ(Completions(), before) << "the reaction is cut short";
        RunUntil(chosenAt + durations[choice] + 0.05);
        EXPECT_EQ(Completions(), before + 1);
        Destroy(level->gameObject());
        runtime->Frame();
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A caption is typed into its bubble once the cutscene's timeline shows it: word by word, by the
// messages of the bubble's typing state, up to the whole line.
TEST_P(ChoiceLevelTest, TheCaptionIsTypedWordByWordByItsTypingState) {
    Level* level = MakeLevel();
    ASSERT_NE(level, nullptr);
    GameObject* cutscene = level->_startingCutScene.get();
    ASSERT_NE(cutscene, nullptr);
    const std::vector<content::CaptionTyping*> captions =
        cutscene->GetComponentsInChildren<content::CaptionTyping>(true);
    ASSERT_EQ(captions.size(), 1u);
    content::CaptionTyping* caption = captions.front();
    Animator* typist = caption->gameObject()->GetComponent<Animator>();
    ASSERT_NE(typist, nullptr);
    const AnimatorController& states = *typist->runtimeAnimatorController();
    const AnimatorState& typing = states.state(states.FindState("Typing"));
    ASSERT_EQ(typing.behaviours().size(), 1u);
    // The state stores factories, not behaviours: the second pair of brackets makes one, and the
    // cast checks which type it is.
    EXPECT_NE(dynamic_cast<MessageBehaviour*>(typing.behaviours().front()().get()), nullptr);

    const std::string line = caption->fullText;
    ASSERT_FALSE(line.empty());
    std::vector<std::string> seen;
    // These 240 frames must be enough for the whole line; slower typing or a bubble that appears
    // later would need more.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        runtime->Frame();
        const std::string shown = caption->label->text;
        // A text is noted only when the bubble is visible and the text has changed, so frames
        // between two words add nothing.
        if (caption->gameObject()->activeInHierarchy() && (seen.empty() || seen.back() != shown))
            seen.push_back(shown);
    }
    ASSERT_GE(seen.size(), 3u) << "the line comes up in steps";
    EXPECT_EQ(seen.back(), line);
    // Leaves out the first entry and the last: with five entries, 1 to 3 are checked. The last was
    // compared with the full line above.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(line.rfind(seen[i], 0), 0u) << seen[i] << " is not the start of the line";
        // The next character of the line must be a space. For "The cat sleeps", "The cat" passes
        // and "The ca" fails, as a t follows.
        EXPECT_TRUE(line.size() == seen[i].size() || line[seen[i].size()] == ' ')
            << "cut mid-word: " << seen[i];
    }
    Destroy(level->gameObject());
    runtime->Frame();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Range leaves its end out, hence the + 1 to take in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, ChoiceLevelTest, ::testing::Range(1, content::kChoiceLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return fmt::format("Level{:02}", info.param);
                         });

// The cutscenes do their timed work through the cutscene helpers: cues are timeline events, a burst
// goes off by a trigger and is put away after its last piece, a pet that lies down is laid down by
// the freeze helper, and the toppled tree's baubles are spawned and thrown by physics.
class CutsceneHelpersInLevelsTest : public ChoiceLevelTest {
protected:
    // Waits for the canvas and clicks, then returns the reaction that the click started. It suits
    // the polite and angry buttons; the rewarded one has an ad to get through first. The name must
    // be that of a button in the level, as the result of the lookup is used directly.
    GameObject* React(Level* level, const char* button) {
        RunFor(level->_timeToEnableCanvas + 0.05);
        ChoiceButton(level, button)->onClick.Invoke();
        return level->reaction();
    }
};

TEST_P(CutsceneHelpersInLevelsTest, CuesBurstsFreezesAndThrowsRunThroughTheHelpers) {
    Level* level = MakeLevel();
    ASSERT_NE(level, nullptr);
    // Level 9 holds the toppled tree, with its baubles and smoke; the other values, 5 and 13,
    // share the branch for the cat that lies down.
    if (index() == 9) {
        GameObject* angry = React(level, "AngryButton");
        ASSERT_NE(angry, nullptr);
        EXPECT_FALSE(angry->GetComponentsInChildren<TimelineEvent>(true).empty()) << "cues on the timeline";
        const std::vector<ObjectSpawner*> spots = angry->GetComponentsInChildren<ObjectSpawner>(true);
        ASSERT_EQ(spots.size(), 3u);
        // Times add up from the click: nothing at 1.8 s, baubles by 2.3 s.
        RunFor(1.8);
        for (ObjectSpawner* spot : spots)
            EXPECT_FALSE(spot->_spawnedObject) << "no bauble before the tree falls";
        RunFor(0.5);
        for (ObjectSpawner* spot : spots) {
            ASSERT_TRUE(spot->_spawnedObject);
            AddForce* hop = spot->_spawnedObject->GetComponent<AddForce>();
            ASSERT_NE(hop, nullptr);
            EXPECT_TRUE(hop->rig);
        }
        const std::vector<CutSceneTrigger*> triggers = angry->GetComponentsInChildren<CutSceneTrigger>(true);
        ASSERT_FALSE(triggers.empty()) << "the smoke of the fall";
        for (PEDestoryTimed* effect : angry->GetComponentsInChildren<PEDestoryTimed>(true)) {
            EXPECT_GT(effect->gameObject()->GetComponent<AutoDisable>()->TimetoDisable, 0.0f);
        }
        // Brings the time to 5.3 s after the click. The baubles came by 2.3 s at the latest, so
        // the 3 s until they are put away are over for each. They are switched off, not destroyed,
        // which is why the spawner's pointer can still be read.
        RunFor(3.0);
        for (ObjectSpawner* spot : spots)
            EXPECT_FALSE(spot->_spawnedObject->activeSelf()) << "put away after 3 s";
    } else {
        GameObject* polite = React(level, "PoliteButton");
        ASSERT_NE(polite, nullptr);
        EXPECT_FALSE(polite->GetComponentsInChildren<TimelineEvent>(true).empty()) << "cues on the timeline";
        const std::vector<RemoveAnimatorComponent*> freezes =
            polite->GetComponentsInChildren<RemoveAnimatorComponent>(true);
        ASSERT_EQ(freezes.size(), 1u);
        // The cat is not looked for right after the click; half a second gives its animator time
        // to be entered in the freeze helper's list.
        RunFor(0.5);
        ASSERT_EQ(freezes.front()->_objectsToRemoveAnimator.size(), 1u);
        Animator* cat = freezes.front()->_objectsToRemoveAnimator.front().get();
        ASSERT_NE(cat, nullptr);
        EXPECT_FALSE(cat->GetBool("isDead"));
        // Not yet down at 0.5 s and lying at 1.0 s, so the two checks prove a change rather than a
        // state the cat began with.
        RunFor(0.5);
        EXPECT_TRUE(cat->GetBool("isDead")) << "the cat lies down";
    }
    Destroy(level->gameObject());
    runtime->Frame();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Helpers, CutsceneHelpersInLevelsTest, ::testing::Values(5, 9, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return fmt::format("Level{:02}", info.param);
                         });

// The rainy afternoon's storm is the weather switch's: the angry reaction turns the weather stormy,
// the thunderbolts come on and their lightning loop asks the thunderstorm effect for the strikes.
class StormyLevelTest : public ChoiceLevelTest {};

TEST_P(StormyLevelTest, TheAngryStormStrikesThroughTheWeatherSwitchsLightningLoop) {
    // The strike count is static and could carry over from an earlier test, spoiling the
    // comparison of the two counts below.
    LightningFlash::Reset();
    Level* level = MakeLevel();
    ASSERT_NE(level, nullptr);
    RunFor(level->_timeToEnableCanvas + 0.05);
    ChoiceButton(level, "AngryButton")->onClick.Invoke();
    GameObject* reaction = level->reaction();
    ASSERT_NE(reaction, nullptr);
    const std::vector<WeatherController*> switches =
        reaction->GetComponentsInChildren<WeatherController>(true);
    ASSERT_EQ(switches.size(), 1u);
    WeatherController* weather = switches.front();
    ASSERT_TRUE(weather->ThunderBolts);
    ASSERT_TRUE(weather->LightningControl);
    EXPECT_FALSE(weather->ThunderBolts->activeInHierarchy()) << "no storm before the curtain tears";
    RunFor(1.0);
    EXPECT_EQ(platform->thunderstormStandIn().strikeCount(), 0);
    RunFor(3.9);
    EXPECT_TRUE(weather->isRaining);
    EXPECT_TRUE(weather->ThunderBolts->activeInHierarchy());
    EXPECT_GE(platform->thunderstormStandIn().strikeCount(), 2) << "two strikes in the reaction";
    EXPECT_EQ(LightningFlash::strikeCount(), platform->thunderstormStandIn().strikeCount())
        << "every strike is the effect package's, none the level's own";
    Destroy(level->gameObject());
    runtime->Frame();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(RainyAfternoon, StormyLevelTest, ::testing::Values(10));

// The real gameplay scene with the authored levels, rendered at phone size: frames are saved into
// $PAWHAVEN_SHOTS for looking at (levels listed in $PAWHAVEN_SHOT_LEVELS, "1,2,5"; all by default).
class LevelShotsTest : public StageTest {
protected:
    void SetUp() override {
        // Skips before anything is set up, so an ordinary run starts neither the stage nor the
        // platform.
        if (!std::getenv("PAWHAVEN_SHOTS"))
            GTEST_SKIP() << "set PAWHAVEN_SHOTS to a folder to render the levels";
        StageTest::SetUp();
        physics = std::make_unique<PhysicsWorld>();
        // The runtime gets a raw pointer while the fixture owns the world, so TearDown has to
        // remove it before the world goes.
        runtime->AddSystem(FrameSlot::Physics, physics.get());
        UserPrefs::isFoodAvailable = false;
        auto settings = platform::PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
        platform = std::make_unique<platform::Platform>(*runtime, settings);
        platform->secondAnalytics().Initialize();  // the start scene's step, which these shots skip
        RegisterGameContent();
    }
    void TearDown() override {
        platform.reset();
        // TearDown runs after a skip as well, and then physics was never made.
        if (physics) runtime->RemoveSystem(physics.get());
        StageTest::TearDown();
    }
    // Adds half a frame before cutting to a whole number: 2.1 s times 60 comes out just under 126
    // in float and would be cut to 125.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    Level* Running() const {
        for (Level* level : runtime->FindObjectsOfType<Level>()) return level;
        return nullptr;
    }
    std::vector<int> Levels() const {
        std::vector<int> levels;
        if (const char* list = std::getenv("PAWHAVEN_SHOT_LEVELS")) {
            std::stringstream in(list);
            for (std::string item; std::getline(in, item, ',');) levels.push_back(std::stoi(item));
        } else {
            for (int i = 1; i <= content::kChoiceLevelCount; ++i) levels.push_back(i);
        }
        return levels;
    }
    // Loads the gameplay scene at `index` and waits for its level to start.
    Level* Play(int index) {
        // Set before the scene loads, which starts the level with this number.
        UserPrefs::currentLevel = index;
        SceneManager::LoadScene(1);
        Frames(1);
        Seconds(2.1f);
        return Running();
    }

    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<platform::Platform> platform;
};

TEST_F(LevelShotsTest, Levels) {
    const char* family = std::getenv("PAWHAVEN_SHOT_FAMILY");
    if (family) UserPrefs::FamilyPath = family;
    for (int index : Levels()) {
        const std::string tag = fmt::format("l{:02}", index);
        Level* level = Play(index);
        ASSERT_TRUE(level) << "level " << index << " did not start";
        Seconds(1.5f);
        Shoot(tag + "-0start.png");
        Seconds(2.0f);
        Shoot(tag + "-1choice.png");
        const char* reactions[] = {"polite", "angry", "special"};
        for (int r = 0; r < 3; ++r) {
            if (r > 0) {
                // A level is played for one choice, so the later reactions need a fresh start. The
                // first reaction uses the level that was just photographed, already 3.5 s further
                // on.
                level = Play(index);
                ASSERT_TRUE(level);
                Seconds(3.2f);
            }
            // Calls the handlers directly, and the third goes straight to the reward, so no ad has
            // to be played for the picture.
            if (r == 0) level->OnPoliteBtnClick();
            if (r == 1) level->OnAngryBtnClick();
            if (r == 2) level->RewardRewardedCutscene();
            for (float at : {1.0f, 1.5f, 1.5f}) {
                Seconds(at);
                // n runs on across levels, and with three shots a reaction n % 3 starts at 0 each
                // time. The second angry shot of level 5, taken 2.5 s after the choice, becomes
                // l05-3angry-1.png.
                static int n = 0;
                Shoot(fmt::format("{}-{}{}-{}.png", tag, r + 2, reactions[r], n++ % 3));
            }
        }
    }
    for (const LogLine& line : Debug::Captured()) {
        if (line.level != LogLevel::Info) ADD_FAILURE() << line.text;
    }
}

}  // namespace
}  // namespace ph::testing

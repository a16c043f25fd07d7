// The characters as the cutscene code uses them: bones looked up by humanoid role, state machines
// driven by the parameter names the levels set, family members resolved by family-relative names,
// skins that change what the record says, templates that build and bind cleanly.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/characters/cat_animations.h"
#include "content/characters/cat_body.h"
#include "content/characters/cat_skin.h"
#include "content/characters/characters.h"
#include "content/characters/family.h"
#include "content/characters/human_animations.h"
#include "content/props/props.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_fixture.h"
#include "engine/animation/rig.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/disable_ik.h"
#include "game/levels/spawn_class.h"
#include "game/levels/spawn_object_for_timeline.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

using namespace ph::content;
using B = HumanBodyBones;

// Registers the character and prop templates on top of the animation fixture. The helpers list
// template paths, build a character from one and follow its state machine frame by frame.
class CharactersTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        RegisterCharacters();
        RegisterProps();
    }

    // Returns null for an unknown path after recording a failure. It uses EXPECT because a fatal
    // ASSERT cannot be used in a function that returns a value, so a caller that must not go on
    // with null asserts on the result itself.
    static GameObject* Make(const std::string& path) {
        const Prefab* prefab = Resources::Load(path);
        EXPECT_NE(prefab, nullptr) << path;
        return prefab ? Instantiate(*prefab) : nullptr;
    }

    // Joins each family path with each member name, as in CutscenesData/family1/Kid, so a member
    // added to kFamilyMembers is covered by every test that loops over this list.
    static std::vector<std::string> MemberPaths() {
        std::vector<std::string> paths;
        for (std::string_view family : kFamilyPaths) {
            for (std::string_view member : kFamilyMembers)
                paths.push_back(std::string(family) + "/" + std::string(member));
        }
        return paths;
    }
    static std::vector<std::string> CharacterPaths() {
        std::vector<std::string> paths = MemberPaths();
        paths.push_back(kCatPath);
        return paths;
    }

    // The animator reports its state only as a hash, so the name is looked up in the controller,
    // which must be the one the animator runs. A hash the controller does not know gives "?",
    // which matches no expected state.
    static std::string StateName(Animator* animator, const AnimatorController& controller) {
        const int hash = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
        const int index = controller.FindState(hash);
        return index < 0 ? "?" : controller.state(index).name;
    }
    // Runs frames until the animator has settled into `state` (or the time is up).
    bool ReachState(Animator* animator, const AnimatorController& controller, const std::string& state,
                    float seconds = 1.0f) {
        // The state is checked after every frame, so the wait ends on the first match; one second
        // allows 60 tries. A blend still under way does not count, so poses measured afterwards
        // are not mixed with the previous state.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            if (!animator->IsInTransition(0) && StateName(animator, controller) == state) return true;
        }
        return false;
    }
};

// A phone draws a few characters at once: each draws at most 6,000 triangles, the cat in every skin
// (the parts a skin leaves switched off are not drawn).
TEST_F(CharactersTest, EveryCharacterStaysWithinItsTriangleBudget) {
    auto triangles = [](GameObject* character) {
        long long count = 0;
        // Without the true argument the search passes over inactive objects, which is how
        // switched-off parts stay out of the count. Three indices make one triangle.
        for (MeshRenderer* renderer : character->GetComponentsInChildren<MeshRenderer>()) {
            if (renderer->mesh) count += static_cast<long long>(renderer->mesh->indices.size() / 3);
        }
        return count;
    };
    for (const std::string& path : MemberPaths()) {
        GameObject* member = Make(path);
        ASSERT_NE(member, nullptr);
        EXPECT_LE(triangles(member), 6000) << path;
    }
    for (int skin = 0; skin < kCatSkinCount; ++skin) {
        // The cat takes its skin from this setting while it is being built, so it has to be set
        // before Make.
        UserPrefs::currentPlayer = skin;
        GameObject* cat = Make(kCatPath);
        ASSERT_NE(cat, nullptr);
        EXPECT_LE(triangles(cat), 6000) << "skin " << skin;
    }
}

TEST_F(CharactersTest, EveryCharacterHasTheBonesCutscenesHangItemsFrom) {
    for (const std::string& path : CharacterPaths()) {
        SCOPED_TRACE(path);
        GameObject* character = Make(path);
        ASSERT_NE(character, nullptr);
        auto* animator = character->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->isHuman());
        // A set drops repeats, so two item parents mapped to the same bone would leave fewer than
        // four entries.
        std::set<Transform*> distinct;
        for (ItemParent parent :
             {ItemParent::RightHand, ItemParent::LeftHand, ItemParent::Spine, ItemParent::Head}) {
            Transform* bone = ItemBone(animator, parent);
            ASSERT_NE(bone, nullptr) << HumanBoneName(HumanBoneFor(parent));
            // The bone has to belong to this very instance; an item hung on a bone outside it
            // would not follow the character.
            EXPECT_TRUE(bone->IsChildOf(&character->transform));
            distinct.insert(bone);
        }
        EXPECT_EQ(distinct.size(), 4u) << "each item bone is a bone of its own";
    }
}

// Covers the nineteen body roles from hips to feet. Eyes are not in the list, so a missing eye
// bone would not fail here.
TEST_F(CharactersTest, FamilyMembersMapTheWholeHumanoidSkeleton) {
    const B roles[] = {B::Hips,          B::Spine,         B::Chest,         B::Neck,
                       B::Head,          B::LeftShoulder,  B::LeftUpperArm,  B::LeftLowerArm,
                       B::LeftHand,      B::RightShoulder, B::RightUpperArm, B::RightLowerArm,
                       B::RightHand,     B::LeftUpperLeg,  B::LeftLowerLeg,  B::LeftFoot,
                       B::RightUpperLeg, B::RightLowerLeg, B::RightFoot};
    for (const std::string& path : MemberPaths()) {
        SCOPED_TRACE(path);
        auto* animator = Make(path)->GetComponent<Animator>();
        for (B role : roles) EXPECT_NE(animator->GetBoneTransform(role), nullptr) << HumanBoneName(role);
    }
}

// Items and hand poses are attached by humanoid role, so the paws have to answer as hands and
// feet. The names check the mapping and the positions check that left and right are not mirrored.
TEST_F(CharactersTest, TheCatsHandsAreItsFrontPaws) {
    auto* animator = Make(kCatPath)->GetComponent<Animator>();
    EXPECT_EQ(animator->GetBoneTransform(B::RightHand)->gameObject()->name, "FrontPawR");
    EXPECT_EQ(animator->GetBoneTransform(B::LeftHand)->gameObject()->name, "FrontPawL");
    EXPECT_EQ(animator->GetBoneTransform(B::LeftFoot)->gameObject()->name, "HindPawL");
    // A paw on the cat's right is on its +X side (it faces +Z).
    Frames(1);
    EXPECT_GT(animator->GetBoneTransform(B::RightHand)->position().x, 0.0f);
    EXPECT_LT(animator->GetBoneTransform(B::LeftHand)->position().x, 0.0f);
}

// A scene stores only the member's name and joins it to the chosen family's path when it spawns,
// so each name has to exist in both families. The lists are compared in order, not just by
// content.
TEST_F(CharactersTest, BothFamiliesAnswerToTheSameMemberNames) {
    std::vector<std::string> names[2];
    for (int family = 0; family < 2; ++family) {
        // The closing slash leaves the bare member name after the cut, and keeps a path such as
        // family10 from counting as family1.
        const std::string prefix = std::string(kFamilyPaths[static_cast<std::size_t>(family)]) + "/";
        for (const std::string& path : Resources::PathsUnder(prefix))
            names[family].push_back(path.substr(prefix.size()));
    }
    EXPECT_EQ(names[0], names[1]);
    for (std::string_view member : kFamilyMembers) {
        EXPECT_NE(std::find(names[0].begin(), names[0].end(), member), names[0].end()) << member;
    }
    EXPECT_GE(names[0].size(), 3u);
}

// The head's height and the body's colour tell members apart at a glance.
struct Silhouette {
    // World height of the head bone, so it reflects the proportions of the whole body below it.
    float headHeight;
    Color top;
    Color skin;
};

// Measures all members first and compares afterwards: heights and clothes within a family, then
// clothes and skin between the same member of the two families.
TEST_F(CharactersTest, MembersDifferInHeightAndTheFamiliesInLook) {
    Silhouette seen[2][kFamilyMembers.size()];
    for (int family = 0; family < 2; ++family) {
        for (std::size_t m = 0; m < kFamilyMembers.size(); ++m) {
            GameObject* member = Make(std::string(kFamilyPaths[static_cast<std::size_t>(family)]) + "/" +
                                      std::string(kFamilyMembers[m]));
            Frames(1);
            auto* animator = member->GetComponent<Animator>();
            Transform* head = animator->GetBoneTransform(B::Head);
            seen[family][m].headHeight = head->position().y;
            // The member is built without a parent, so the root reached from its head is the
            // member itself and the search for the torso stays inside it.
            seen[family][m].top = head->root()
                                      ->FindDeep("Torso")
                                      ->gameObject()
                                      ->GetComponent<MeshRenderer>()
                                      ->material()
                                      .color();
            seen[family][m].skin =
                head->Find("Skull")->gameObject()->GetComponent<MeshRenderer>()->material().color();
            member->SetActive(false);
        }
    }
    for (int family = 0; family < 2; ++family) {
        // The indices follow the order of kFamilyMembers, so reordering that list breaks the
        // checks below. For a mother's head at 1.2 the kid's must be under 0.9.
        const auto& f = seen[family];
        // Father, Mother, Kid, Grandma: the kid is by far the smallest, the grandparent below the parents.
        EXPECT_LT(f[2].headHeight, 0.75f * f[1].headHeight);
        EXPECT_LT(f[3].headHeight, f[1].headHeight);
        EXPECT_LT(f[1].headHeight, f[0].headHeight);
        // Starting b after a compares each pair once and no member with itself; four members give
        // six pairs.
        for (std::size_t a = 0; a < kFamilyMembers.size(); ++a) {
            for (std::size_t b = a + 1; b < kFamilyMembers.size(); ++b) {
                EXPECT_NE(f[a].top, f[b].top)
                    << kFamilyMembers[a] << " and " << kFamilyMembers[b] << " dress alike";
            }
        }
    }
    for (std::size_t m = 0; m < kFamilyMembers.size(); ++m) {
        EXPECT_NE(seen[0][m].top, seen[1][m].top) << kFamilyMembers[m];
        EXPECT_NE(seen[0][m].skin, seen[1][m].skin) << kFamilyMembers[m];
    }
}

// Levels drive characters through these strings, so a renamed parameter or state would break a
// scene without any compile error.
TEST_F(CharactersTest, ControllersHaveTheParametersAndStatesTheLevelsName) {
    using P = AnimatorControllerParameterType;
    struct Want {
        const char* name;
        P type;
    };
    // Both controllers must have these with the same types, so that a level can drive a cat or a
    // person in the same way: triggers for reactions that play once, bools for conditions that
    // last.
    const Want shared[] = {{"Happy", P::Trigger},
                           {"Sad", P::Trigger},
                           {"WritingOnBoard", P::Trigger},
                           {"isEating", P::Bool},
                           {"isDead", P::Bool}};
    for (const auto& controller : {CatController(), HumanController()}) {
        SCOPED_TRACE(controller->name);
        for (const Want& want : shared) {
            // A missing parameter gives a negative index. The assert has to come first because the
            // index is used to read the list right after it.
            const int index = controller->FindParameter(Animator::StringToHash(want.name));
            ASSERT_GE(index, 0) << want.name;
            EXPECT_EQ(controller->parameters()[static_cast<std::size_t>(index)].type, want.type) << want.name;
        }
        ASSERT_GE(controller->FindState("Idle"), 0);
        EXPECT_EQ(controller->defaultState(), controller->FindState("Idle"));
    }
    for (const char* state : {"Walk", "Sit", "Wave", "Eat", "Read", "Laugh", "Scold", "Hug"}) {
        EXPECT_GE(HumanController()->FindState(state), 0) << state;
    }
    for (const char* state : {"Angry", "Special"}) EXPECT_GE(CatController()->FindState(state), 0) << state;
    // These compare pointers: loading by path has to give the very controller the accessor
    // returns, not an equal copy.
    EXPECT_EQ(Resources::LoadAsset<AnimatorController>(kCatControllerPath), CatController());
    EXPECT_EQ(Resources::LoadAsset<AnimatorController>(kHumanControllerPath), HumanController());
}

// Drives the controller only through its parameters, as a level would, and checks that each
// reaction finds its own way back to Idle.
TEST_F(CharactersTest, TheCatReactsToEveryParameterAndComesBackToIdle) {
    auto* cat = Make(kCatPath)->GetComponent<Animator>();
    const AnimatorController& ctl = *CatController();
    ASSERT_TRUE(ReachState(cat, ctl, "Idle"));
    for (const char* trigger : {"Happy", "Sad", "WritingOnBoard", "Angry", "Special"}) {
        SCOPED_TRACE(trigger);
        // Each trigger has the same name as the state it leads to, so one string serves both as
        // input and as expected result.
        cat->SetTrigger(trigger);
        EXPECT_TRUE(ReachState(cat, ctl, trigger));
        // The reaction has to play to its end and blend out before Idle settles, so the wait is
        // raised from 60 frames to 300.
        EXPECT_TRUE(ReachState(cat, ctl, "Idle", 5.0f)) << "a reaction plays once and ends";
    }
    // Eating lasts as long as the flag (the feeding corner holds it 2.6 s).
    cat->SetBool("isEating", true);
    EXPECT_TRUE(ReachState(cat, ctl, "Eat"));
    // Two seconds with the flag held show that Eat does not end by itself the way the reactions
    // do.
    Frames(120);
    EXPECT_EQ(StateName(cat, ctl), "Eat");
    cat->SetBool("isEating", false);
    EXPECT_TRUE(ReachState(cat, ctl, "Idle"));
    // Fainted stays down, whatever is triggered meanwhile, until the flag is cleared.
    cat->SetBool("isDead", true);
    EXPECT_TRUE(ReachState(cat, ctl, "Dead"));
    cat->SetTrigger("Happy");
    // Three seconds with a trigger pending would be enough to see the cat leave Dead if any
    // transition allowed it.
    Frames(180);
    EXPECT_EQ(StateName(cat, ctl), "Dead");
    cat->SetBool("isDead", false);
    // The trigger was set while the cat lay down and may still be waiting, in which case the cat
    // would hop as soon as it is up.
    cat->ResetTrigger("Happy");
    EXPECT_TRUE(ReachState(cat, ctl, "Idle"));
}

// Checks the pose and not the state name, since a controller can be in the right state while its
// clip moves nothing. Positions are compared with those taken at rest, so the margins are in world
// units.
TEST_F(CharactersTest, TheCatsReactionsReadOnItsBody) {
    GameObject* root = Make(kCatPath);
    auto* cat = root->GetComponent<Animator>();
    Transform* head = cat->GetBoneTransform(B::Head);
    // The tail tip is found by name and not by role, so renaming the bone breaks this lookup.
    Transform* tailEnd = root->transform.FindDeep("Tail4");
    ASSERT_NE(tailEnd, nullptr);
    Frames(5);
    const glm::vec3 headAtRest = head->position();
    const float tailAtRest = tailEnd->position().y;

    // Play goes straight to the start of the clip without a trigger, so the frame counts below
    // measure time within the clip: 20 frames are a third of a second.
    cat->Play("Happy", 0, 0.0f);
    Frames(20);  // the top of the first hop
    EXPECT_GT(head->position().y, headAtRest.y + 0.1f) << "happy hops";
    // One second into the clip in total, when the tail has had time to rise.
    Frames(40);
    EXPECT_GT(tailEnd->position().y, tailAtRest + 0.15f) << "happy holds its tail up";

    cat->Play("Sad", 0, 0.0f);
    Frames(90);
    EXPECT_LT(head->position().y, headAtRest.y - 0.02f) << "sad hangs its head";
    // Turning +Z by the head's rotation gives the direction it faces. A y below -0.3 means it
    // looks at least about 17 degrees under the horizontal.
    EXPECT_LT((head->rotation() * glm::vec3(0, 0, 1)).y, -0.3f) << "and looks at the floor";

    cat->SetBool("isDead", true);
    Frames(120);
    EXPECT_LT(head->position().y, 0.3f) << "fainted lies on the floor";
    // The armature's up axis has an x of 0 when the cat stands and about 1 or -1 when it lies on
    // its side. The absolute value accepts either side, and 0.9 allows a tilt of about 26 degrees.
    EXPECT_GT(std::abs((root->transform.FindDeep("Armature")->rotation() * glm::vec3(0, 1, 0)).x), 0.9f)
        << "on its side";
}

// Takes one member from each family. Their builds differ, so sitting and lying are judged as a
// share of the member's own standing height and not against fixed heights.
TEST_F(CharactersTest, FamilyMembersSitWaveAndFallAsTheirClipsSay) {
    for (const std::string& path :
         {std::string("CutscenesData/family1/Kid"), std::string("CutscenesData/family2/Grandma")}) {
        SCOPED_TRACE(path);
        GameObject* root = Make(path);
        auto* member = root->GetComponent<Animator>();
        const AnimatorController& ctl = *HumanController();
        Transform* hips = member->GetBoneTransform(B::Hips);
        Transform* head = member->GetBoneTransform(B::Head);
        Transform* hand = member->GetBoneTransform(B::RightHand);
        ASSERT_TRUE(ReachState(member, ctl, "Idle"));
        // Measured only once Idle has settled, because the later checks are fractions of these two
        // values.
        const float hipsStanding = hips->position().y;
        const float headStanding = head->position().y;

        member->SetBool("isSitting", true);
        ASSERT_TRUE(ReachState(member, ctl, "Sit"));
        EXPECT_LT(hips->position().y, 0.8f * hipsStanding);
        // isSitting stays set during the wave, which is why the state after it has to be Sit and
        // not Idle.
        member->SetTrigger("Wave");
        ASSERT_TRUE(ReachState(member, ctl, "Wave"));
        // Half a second into the wave gives the arm time to come up before it is measured.
        Frames(30);
        EXPECT_GT(hand->position().y, head->position().y - 0.1f) << "the waving hand is up by the head";
        EXPECT_TRUE(ReachState(member, ctl, "Sit", 4.0f)) << "and sits on afterwards";

        // Both flags change before another frame runs, so the controller sees them together and
        // has to go from Sit to Dead.
        member->SetBool("isSitting", false);
        member->SetBool("isDead", true);
        ASSERT_TRUE(ReachState(member, ctl, "Dead"));
        Frames(90);
        EXPECT_LT(head->position().y, 0.35f * headStanding) << "lies on the floor";
        root->SetActive(false);
    }
}

// Tracks refer to bones by path, so a bone renamed in a body but not in its clips shows up here,
// with the character, clip and path in the message.
TEST_F(CharactersTest, EveryClipAnimatesOnlyBonesTheCharactersHave) {
    struct Case {
        std::string path;
        std::vector<std::shared_ptr<const AnimationClip>> clips;
    };
    std::vector<Case> cases;
    std::vector<std::shared_ptr<const AnimationClip>> human, cat;
    for (const std::string& name : HumanClipNames()) human.push_back(HumanClip(name));
    for (const std::string& name : CatClipNames()) cat.push_back(CatClip(name));
    // Every family member is checked against every human clip, because all members share one set
    // of clips and their skeletons must therefore use the same paths.
    for (const std::string& path : MemberPaths()) cases.push_back({path, human});
    cases.push_back({kCatPath, cat});
    for (const Case& c : cases) {
        GameObject* character = Make(c.path);
        for (const auto& clip : c.clips) {
            ASSERT_NE(clip, nullptr);
            for (const auto& track : clip->boneTracks()) {
                EXPECT_NE(FindBone(*character, track.path), nullptr)
                    << c.path << " / " << clip->name << ": " << track.path;
            }
            for (const auto& track : clip->floatTracks()) {
                // A float track needs two things: the object at its path, and a property of that
                // name on it. The object is asserted first because it is dereferenced next.
                GameObject* on = FindBone(*character, track.path);
                ASSERT_NE(on, nullptr) << track.path;
                EXPECT_TRUE(AnimatedProperties::ResolveFloat(*on, track.property)) << track.property;
            }
        }
        character->SetActive(false);
    }
    // An unknown name gives null, which is what lets the null check above catch a listed name that
    // has no clip behind it.
    EXPECT_EQ(HumanClip("NoSuchClip"), nullptr);
    EXPECT_EQ(CatClip("NoSuchClip"), nullptr);
}

TEST_F(CharactersTest, EveryTemplateBuildsAndPlaysWithoutComplaint) {
    // Drops messages logged earlier, so the check at the end sees only what building and playing
    // the templates logged.
    Debug::ClearCaptured();
    for (const char* prefix : {"CutscenesData/", "Characters/", "Skins/", "Props/"}) {
        const std::vector<std::string> paths = Resources::PathsUnder(prefix);
        // With no paths under a prefix the loop below would pass without testing anything.
        EXPECT_FALSE(paths.empty()) << prefix;
        for (const std::string& path : paths) {
            GameObject* made = Make(path);
            ASSERT_NE(made, nullptr) << path;
            // The true argument counts inactive renderers too, so a template whose parts start
            // switched off still counts as having something to show.
            EXPECT_FALSE(made->GetComponentsInChildren<MeshRenderer>(true).empty())
                << path << " shows nothing";
        }
    }
    // Each skin goes on a cat of its own, so all of them are worn together during the frames that
    // follow.
    for (const auto& skin : CatSkins()) ApplyCatSkin(Make(kCatPath), skin);
    // Two seconds of frames bring out complaints that come only while playing, such as a track
    // that fails to bind. After that, one line above Info level is enough to fail.
    Frames(120);
    for (const LogLine& line : Debug::Captured()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
}

TEST_F(CharactersTest, ASavedSkinIsWornAndADamagedOneFallsBackToTheTabby) {
    UserPrefs::currentPlayer = 5;
    EXPECT_EQ(Make(kCatPath)->GetComponent<CatLook>()->skin.name, CatSkinAt(5).name);
    // Valid skins run from 0 to kCatSkinCount - 1, so these are one below the range, one past its
    // end and one far outside it.
    for (int bad : {-1, kCatSkinCount, 999}) {
        UserPrefs::currentPlayer = bad;
        EXPECT_EQ(Make(kCatPath)->GetComponent<CatLook>()->skin.name, CatSkins()[0].name) << bad;
    }
}

// Follows one spawner from start to end: it finds the member in the chosen family, binds it to the
// timeline, puts a cup in its hand, poses the hand, switches the rig off and finally fades the
// body to black.
TEST_F(CharactersTest, TheSpawnersFindTheChosenFamilysMemberAndDriveItsHands) {
    // The spawner has only "Mother" as its path and puts this family path in front of it, so it
    // has to be set before the first frame spawns her.
    UserPrefs::FamilyPath = "CutscenesData/family2";
    auto timeline = std::make_shared<TimelineAsset>("Scene");
    timeline->AddTrack<AnimationTrack>("Animation Track").AddClip(HumanClip("Wave"), 0.0);
    GameObject* stage = GameObject::Create("Stage");
    auto* director = stage->AddComponent<PlayableDirector>();
    director->playableAsset = timeline;
    auto* spawner = GameObject::Create("Mother", &stage->transform)->AddComponent<SpawnObjectForTimeline>();
    spawner->playableDirector = Handle<PlayableDirector>(director);
    spawner->playableAsset = timeline;
    spawner->prefebPath = "Mother";
    spawner->isToUseSaveFamilyPath = true;
    spawner->isToDisableIk = true;
    // Half a second is 30 frames and the hand pose at 0.25 is 15, so after the first two frames
    // neither has happened yet.
    spawner->timeToDisableIk = 0.5f;
    spawner->isToChangeHandPosition = true;
    spawner->timeChangeHandPosition = 0.25f;
    spawner->itemPrefab = *Resources::Load("Props/Cup");
    // Both listeners rely on the spawned character already being in place when onSpawn fires; the
    // second reaches it as the spawner's first child.
    spawner->onSpawn.AddListener([spawner] { spawner->SpawnItem(); });
    spawner->onSpawn.AddListener(
        [spawner] { HoldWithBothHands(spawner->transform()->GetChild(0)->gameObject()); });
    Frames(2);

    ASSERT_EQ(spawner->transform()->childCount(), 1);
    GameObject* mother = spawner->transform()->GetChild(0)->gameObject();
    // Index 1 is the second family, matching the path set above. Skin colour differs between the
    // two mothers, so it shows which of them was spawned.
    const HumanLook look = FamilyLook(1, "Mother");
    EXPECT_EQ(
        mother->transform.FindDeep("Skull")->gameObject()->GetComponent<MeshRenderer>()->material().color(),
        look.skin);
    // The character does not exist until it is spawned, so the spawner has to bind it to the
    // animation track itself.
    EXPECT_EQ(director->GetGenericBinding(timeline->FindTrack("Animation Track")).gameObject, mother);
    ASSERT_NE(spawner->GetItem(), nullptr);
    EXPECT_EQ(spawner->GetItem()->transform.parent(),
              mother->GetComponent<Animator>()->GetBoneTransform(B::RightHand));

    Rig* rig = mother->transform.Find("Rig")->gameObject()->GetComponent<Rig>();
    // The rig must still have full weight here; otherwise the zero checked later would not prove
    // that the timer switched it off.
    EXPECT_EQ(rig->weight, 1.0f);
    Transform* hand = mother->GetComponent<Animator>()->GetBoneTransform(B::RightHand);
    Frames(40);  // past the hand pose and the IK switch
    EXPECT_EQ(rig->weight, 0.0f);
    // For unit quaternions a dot product of 1 means the same rotation. The Wave clip is on the
    // timeline as well, so this also shows that the pose is not overwritten by it.
    EXPECT_NEAR(glm::dot(hand->localRotation,
                         Transform::EulerToQuat(mother->GetComponent<DisableIk>()->rightHandRotation)),
                1.0f, 1e-3f)
        << "with the rig off, the hand keeps the pose DisableIk gave it";

    // The fade to black reaches the body, not a shoe or a button.
    spawner->FireEffect();
    // The fade takes time, so the colour is read only after about 2.7 seconds.
    Frames(160);
    // This takes the first skinned renderer found in the hierarchy. The name check fails if a
    // change to the body puts another part in front of it.
    SkinnedMeshRenderer* body = mother->GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_EQ(body->gameObject()->name, "Belly");
    EXPECT_EQ(body->material().color(), Color::Black());
}

// Applying a skin changes exactly what its record says.
TEST_F(CharactersTest, EachSkinChangesTheCatAsItsRecordSays) {
    // One cat wears all the skins in turn, so applying a skin has to undo the last one as well as
    // add its own parts.
    GameObject* cat = Make(kCatPath);
    Transform* head = cat->transform.FindDeep("Head");
    // Counts by the active flag and not by number of children. The old accessory is still a child
    // until the frame ends, so it must already be switched off when this count is taken.
    auto activeIn = [&](const char* slot) {
        int n = 0;
        for (Transform* child : head->Find(slot)->children()) n += child->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    auto materialOf = [&](const char* part) -> Material& {
        return cat->transform.FindDeep(part)->gameObject()->GetComponent<MeshRenderer>()->material();
    };
    // The search includes inactive objects and then filters by their own flag, so a part counts
    // only if the skin itself has switched it on.
    auto countActive = [&](CatPart part) {
        int n = 0;
        for (CatPartTag* tag : cat->GetComponentsInChildren<CatPartTag>(true)) {
            n += tag->part == part && tag->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    };
    std::set<std::string> names;
    // Each skin after the last one, so leftovers of the previous skin would show.
    for (int i : {9, 0, 4, 1, 2, 3, 5, 6, 7, 8, 9, 0}) {
        const CatSkin& skin = CatSkins()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(skin.name);
        names.insert(skin.name);
        ASSERT_TRUE(ApplyCatSkin(cat, skin));
        EXPECT_EQ(cat->GetComponent<CatLook>()->skin.name, skin.name);
        EXPECT_EQ(materialOf("Body").color(), skin.fur);
        EXPECT_EQ(materialOf("Skull").color(), skin.fur);
        EXPECT_EQ(materialOf("Iris").color(), skin.eyes);
        EXPECT_EQ(materialOf("Nose").color(), skin.nose);
        EXPECT_EQ(materialOf("Bib").color(), skin.belly);
        // Tested in both directions: a tabby must have stripes, and any other pattern must have
        // had them turned off again.
        EXPECT_EQ(materialOf("Body").GetFloat("_Stripes") > 0.0f, skin.pattern == CatPattern::Tabby);
        if (skin.pattern == CatPattern::Tabby) {
            // The stripe colour is compared only for a tabby, as it has no bearing on a coat whose
            // stripes are off.
            EXPECT_EQ(materialOf("Body").GetColor("_StripeColor"), skin.marking);
        }
        if (skin.pattern == CatPattern::Points) {
            EXPECT_EQ(materialOf("Ear").color(), skin.marking);
        }
        // Comparing the two conditions for equality also catches patches left on by an earlier
        // calico, not just patches missing from one.
        EXPECT_EQ(countActive(CatPart::Patch) > 0, skin.pattern == CatPattern::Calico);
        EXPECT_EQ(countActive(CatPart::Spot) > 0, skin.pattern == CatPattern::Spotted);
        EXPECT_EQ(activeIn("HatSlot"), skin.isHat ? 1 : 0);
        EXPECT_EQ(activeIn("GlassesSlot"), skin.isGlasses ? 1 : 0);
        EXPECT_EQ(activeIn("HairSlot"), skin.isHairs ? 1 : 0);
        Frames(1);  // the old accessories go at the end of the frame
        if (skin.isHat) {
            // The hat is recorded as a path, and dropping its first six characters, "Skins/",
            // leaves the object's name. Child 0 is the new hat only because the frame above has
            // removed the old one.
            EXPECT_EQ(head->Find("HatSlot")->GetChild(0)->gameObject()->name, skin.hatOrCap.substr(6));
        }
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kCatSkinCount));
    // On an object that is not a cat the call has to return false and not fail on missing parts.
    EXPECT_FALSE(ApplyCatSkin(Make("Props/Cup"), CatSkins()[1])) << "only a cat wears a cat skin";
}

TEST_F(CharactersTest, TheTenSkinsAreTellApart) {
    const auto& skins = CatSkins();
    EXPECT_EQ(skins[0].name, "Ginger");
    EXPECT_EQ(skins[0].pattern, CatPattern::Tabby);
    EXPECT_FALSE(skins[0].isHat || skins[0].isGlasses || skins[0].isHairs)
        << "the starting tabby wears nothing";
    // Compares every pair of skins once. Fur colour has to differ in each pair, so two skins
    // cannot be told apart by accessories or pattern alone.
    for (std::size_t a = 0; a < skins.size(); ++a) {
        for (std::size_t b = a + 1; b < skins.size(); ++b) {
            const bool sameLook = skins[a].fur == skins[b].fur && skins[a].pattern == skins[b].pattern;
            const bool sameWear = skins[a].hatOrCap == skins[b].hatOrCap &&
                                  skins[a].glasses == skins[b].glasses && skins[a].hair == skins[b].hair;
            EXPECT_FALSE(sameLook && sameWear) << skins[a].name << " / " << skins[b].name;
            EXPECT_NE(skins[a].fur, skins[b].fur)
                << skins[a].name << " / " << skins[b].name << " share a fur colour";
        }
        for (const std::string* path : {&skins[a].hatOrCap, &skins[a].glasses, &skins[a].hair}) {
            // An empty path means that the skin wears nothing in that place, so there is no
            // template to look for.
            if (!path->empty()) {
                EXPECT_TRUE(Resources::Exists(*path)) << *path;
            }
        }
        // Each flag has to agree with its path: a flag without a path would have nothing to load,
        // and a path without its flag would not be worn.
        EXPECT_EQ(skins[a].isHat, !skins[a].hatOrCap.empty());
        EXPECT_EQ(skins[a].isGlasses, !skins[a].glasses.empty());
        EXPECT_EQ(skins[a].isHairs, !skins[a].hair.empty());
    }
    // One index below the range and the first one past its end both have to give the starting
    // skin.
    EXPECT_EQ(CatSkinAt(-3).name, skins[0].name);
    EXPECT_EQ(CatSkinAt(kCatSkinCount).name, skins[0].name);
}

}  // namespace
}  // namespace ph::testing

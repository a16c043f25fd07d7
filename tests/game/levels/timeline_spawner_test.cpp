/*
 * Checks the two spawners that load an actor by path and bind it to timeline tracks at run time.
 * MakeSpawner builds a director and a spawner that share one timeline, then each test sets its
 * options and runs a frame. That first frame loads and binds the actor, so options that affect
 * loading must be set before it. Bound then asks the director which object each track received.
 * Later steps spawn items, let delays run out or start the fade on the actor made in that frame.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/levels/levels_fixture.h"
#include "game/levels/spawn_multiple_objects_for_timeline.h"
#include "game/levels/spawn_object_for_timeline.h"

namespace ph::testing {
namespace {

// A timeline whose track names differ only where the binding rule cares: two exact matches, one
// that differs in case, one other name, and an activation track.
struct Cutscene {
    std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>("Scene");
    // These pointers are the keys for looking up bindings, so they must come from the same asset
    // that the director and the spawner use.
    const TrackAsset* actorA;
    const TrackAsset* actorB;
    const TrackAsset* lowerCase;
    const TrackAsset* other;
    const TrackAsset* activation;
    Cutscene() {
        actorA = &asset->AddTrack<AnimationTrack>("Animation Track");
        // Placed between the two exact matches. A search that ignored case would bind it, and one
        // that stopped at the first match would leave actorB empty.
        lowerCase = &asset->AddTrack<AnimationTrack>("animation track");
        actorB = &asset->AddTrack<AnimationTrack>("Animation Track");
        other = &asset->AddTrack<AnimationTrack>("Camera Track");
        activation = &asset->AddTrack<ActivationTrack>("Activation Track");
    }
};

class TimelineSpawnerTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        for (const char* family : {"CutscenesData/family1", "CutscenesData/family2"}) {
            const std::string path = std::string(family) + "/Mother";
            // The path is captured by value because the template function outlives this loop. It
            // also becomes the actor's name, which lets a test tell which folder the actor came
            // from.
            Resources::Register(path, [path] { return BuildActor(path); });
        }
        // Lies outside the family folders, for the tests that load by the full path.
        Resources::Register("Props/Mother", [] { return BuildActor("Props/Mother"); });
    }

    template <class T>
    T* MakeSpawner(const std::string& path) {
        // The members follow the newest cutscene: when a test calls this in a loop, Bound looks at
        // the latest director only.
        cutscene = GameObject::Create("Cutscene");
        director = cutscene->AddComponent<PlayableDirector>();
        // The tests read bindings and do not need playback, so the director is told not to start
        // by itself.
        director->playOnAwake = false;
        director->playableAsset = scene.asset;
        GameObject* holder = GameObject::Create("Spawner", &cutscene->transform);
        T* spawner = holder->AddComponent<T>();
        spawner->playableDirector = Handle<PlayableDirector>(director);
        spawner->playableAsset = scene.asset;
        spawner->prefebPath = path;
        return spawner;
    }
    // Null when nothing has been bound to the track.
    GameObject* Bound(const TrackAsset* track) const { return director->GetGenericBinding(track).gameObject; }

    Cutscene scene;
    GameObject* cutscene = nullptr;
    PlayableDirector* director = nullptr;
};

TEST_F(TimelineSpawnerTest, TheActorComesFromTheFamilyFolderOnlyWhenAskedAndTheLogNamesBoth) {
    struct Case {
        bool useFamily;
        std::string authored;
        std::string loaded;
    };
    const std::vector<Case> cases = {
        {true, "Mother", "CutscenesData/family2/Mother"},
        {false, "Props/Mother", "Props/Mother"},
    };
    UserPrefs::FamilyPath = "CutscenesData/family2";
    for (const Case& c : cases) {
        // Without this, lines from the previous case could add to the count below.
        Debug::ClearCaptured();
        auto* spawner = MakeSpawner<SpawnObjectForTimeline>(c.authored);
        spawner->isToUseSaveFamilyPath = c.useFamily;
        Frames(1);
        // The field itself is rewritten with the path used: "Mother" becomes
        // "CutscenesData/family2/Mother", while "Props/Mother" stays as authored.
        EXPECT_EQ(spawner->prefebPath, c.loaded);
        // The family is logged in both cases, even when it plays no part in the path.
        EXPECT_EQ(Debug::CountExact("Prefeb path is: " + c.loaded + " family: CutscenesData/family2"), 1u);
        ASSERT_NE(spawner->_animator.get(), nullptr);
        GameObject* actor = spawner->_animator->gameObject();
        EXPECT_EQ(actor->name, c.loaded);
        EXPECT_EQ(ParentName(actor), "Spawner");
    }
}

TEST_F(TimelineSpawnerTest, TheActorIsBoundToEveryTrackOfExactlyThatName) {
    auto* spawner = MakeSpawner<SpawnObjectForTimeline>("Mother");
    spawner->isToUseSaveFamilyPath = true;
    Frames(1);
    GameObject* actor = spawner->_animator->gameObject();
    EXPECT_EQ(Bound(scene.actorA), actor);
    EXPECT_EQ(Bound(scene.actorB), actor);
    // A binding carries the Animator as well as the object, and both must belong to the spawned
    // actor.
    EXPECT_EQ(director->GetGenericBinding(scene.actorB).animator, spawner->_animator.get());
    EXPECT_EQ(Bound(scene.lowerCase), nullptr);
    EXPECT_EQ(Bound(scene.other), nullptr);
    EXPECT_EQ(Bound(scene.activation), nullptr);  // haveObjectInHands is off
}

TEST_F(TimelineSpawnerTest, AnItemMadeByOnSpawnIsOnTheActivationTrackFromTheFirstFrame) {
    auto* spawner = MakeSpawner<SpawnObjectForTimeline>("Mother");
    spawner->isToUseSaveFamilyPath = true;
    spawner->haveObjectInHands = true;
    spawner->itemPrefab = ItemTemplate("Mug");
    spawner->itemParent = ItemParent::LeftHand;
    // The item is made inside the spawn event, and one frame later it is already bound. The event
    // therefore has to run before the activation track is filled.
    spawner->onSpawn.AddListener([spawner] { spawner->SpawnItem(); });
    Frames(1);
    ASSERT_NE(spawner->GetItem(), nullptr);
    EXPECT_EQ(ParentName(spawner->GetItem()), "LeftHand");
    EXPECT_EQ(Bound(scene.activation), spawner->GetItem());
}

TEST_F(TimelineSpawnerTest, ALaterAnimatedItemTakesTheActivationTrackAndEveryDefaultNamedAnimationTrack) {
    auto* spawner = MakeSpawner<SpawnObjectForTimeline>("Mother");
    spawner->isToUseSaveFamilyPath = true;
    spawner->haveObjectInHands = true;
    spawner->isAddOnAnimationTrack = true;
    spawner->itemPrefab = ItemTemplate("Toast", true);
    // Unlike the previous test, no listener makes an item, so this frame spawns and binds the
    // actor alone.
    Frames(1);
    EXPECT_EQ(Bound(scene.activation), nullptr);  // no item yet
    GameObject* actor = spawner->_animator->gameObject();
    EXPECT_EQ(Bound(scene.actorA), actor);

    // No frame runs between this call and the checks: SpawnItem has to do the binding itself.
    spawner->SpawnItem();
    GameObject* toast = spawner->GetItem();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Bound(scene.activation), toast);
    // childAnimationTrackName defaults to the actor's track name, so the item takes that one over too.
    EXPECT_EQ(Bound(scene.actorA), toast);
    EXPECT_EQ(Bound(scene.actorB), toast);
    EXPECT_EQ(Bound(scene.lowerCase), nullptr);
}

TEST_F(TimelineSpawnerTest, AnItemWithoutAnAnimatorIsNotBoundEvenWhenAskedTo) {
    auto* spawner = MakeSpawner<SpawnObjectForTimeline>("Mother");
    spawner->isToUseSaveFamilyPath = true;
    spawner->haveObjectInHands = true;
    spawner->isAddOnAnimationTrack = true;
    // This template has no Animator. That keeps the item off the activation track too, not just
    // off the animation tracks.
    spawner->itemPrefab = ItemTemplate("Sock");
    Frames(1);
    spawner->SpawnItem();
    EXPECT_EQ(Bound(scene.activation), nullptr);
    EXPECT_EQ(Bound(scene.actorA), spawner->_animator->gameObject());
    spawner->DisabledSpawnedObject();
    // The item is switched off, not destroyed, and GetItem still returns it.
    EXPECT_FALSE(spawner->GetItem()->activeSelf());
}

TEST_F(TimelineSpawnerTest, HandsDropTheirIkAndTakeTheirPosesAfterTheirDelays) {
    auto* spawner = MakeSpawner<SpawnObjectForTimeline>("Props/Mother");
    spawner->isToDisableIk = true;
    spawner->timeToDisableIk = 0.0f;
    spawner->isToChangeHandPosition = true;
    spawner->timeChangeHandPosition = 0.5f;
    Frames(1);  // the spawn frame
    GameObject* actor = spawner->_animator->gameObject();
    auto* hands = actor->GetComponent<DisableIk>();
    // Set after the spawn because the component arrives with the actor. The spawner must therefore
    // read the poses when the delay ends, not when it starts.
    hands->leftHandPositions = {0.1f, 0, 0};
    hands->leftHandRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    hands->rightHandPositions = {-0.1f, 0, 0};
    // Euler degrees, whereas the left hand's rotation is a quaternion; the two are checked
    // differently below.
    hands->rightHandRotation = {0, 0, -30};
    EXPECT_FLOAT_EQ(actor->GetComponent<Rig>()->weight, 1.0f);

    Frames(1);
    EXPECT_FLOAT_EQ(actor->GetComponent<Rig>()->weight, 0.0f);  // a delay of 0 is the next frame
    // The hands have not moved yet: the two delays run separately, 0 for the IK and 0.5 s for the
    // poses.
    EXPECT_EQ(hands->leftHand->localPosition, glm::vec3(0.0f));

    Frames(30);  // 0.5 s after the spawn
    EXPECT_EQ(hands->leftHand->localPosition, glm::vec3(0.1f, 0, 0));
    EXPECT_NEAR(glm::dot(hands->leftHand->localRotation, hands->leftHandRotation), 1.0f, 1e-6f);
    EXPECT_EQ(hands->rightHand->localPosition, glm::vec3(-0.1f, 0, 0));
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(hands->rightHand->localRotation, Transform::EulerToQuat({0, 0, -30}))),
                1.0f, 1e-6f);
}

TEST_F(TimelineSpawnerTest, ScaleOneOverridesTheTemplateScale) {
    Resources::Register("Props/Giant", [] {
        GameObject* giant = BuildActor("Giant");
        giant->transform.localScale = glm::vec3(3.0f);
        return giant;
    });
    // The false case shows that the template's scale of 3 survives when the option is off, so the
    // 1 in the other case comes from the option.
    for (bool scaleOne : {false, true}) {
        auto* spawner = MakeSpawner<SpawnMultipleObjectsForTimeLine>("Props/Giant");
        spawner->_isSetToScaleOne = scaleOne;
        Frames(1);
        EXPECT_EQ(spawner->_animator->gameObject()->transform.localScale, glm::vec3(scaleOne ? 1.0f : 3.0f));
    }
}

TEST_F(TimelineSpawnerTest, TheItemListSpawnsInOrderAndAnEmptyListLeavesTheLastItem) {
    auto* spawner = MakeSpawner<SpawnMultipleObjectsForTimeLine>("Props/Mother");
    spawner->haveObjectInHands = true;
    spawner->ItemsToSpawn = {
        SpawnClass{ItemTemplate("Plate"), ItemParent::LeftHand, {0, 0.1f, 0}, {0, 0, 0}, {1, 1, 1}},
        SpawnClass{ItemTemplate("Cake"), ItemParent::Head, {0, 0.2f, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}},
    };
    Frames(1);
    // Without an argument the whole list is spawned, plate first and cake last, and the last one
    // made becomes the current item.
    spawner->SpawnItem();
    GameObject* cake = spawner->GetItem();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->name, "Cake");
    EXPECT_EQ(ParentName(cake), "Head");
    EXPECT_EQ(cake->transform.localScale, glm::vec3(0.5f));
    Transform* left = spawner->_animator->GetBoneTransform(HumanBodyBones::LeftHand);
    ASSERT_EQ(left->childCount(), 1);
    EXPECT_EQ(left->GetChild(0)->gameObject()->name, "Plate");
    EXPECT_EQ(Bound(scene.activation), nullptr);  // the list is never bound to tracks

    // With an index only that entry is spawned. The left hand now holds two plates, and the
    // current item moves from the cake back to a plate.
    spawner->SpawnItem(0);
    EXPECT_EQ(spawner->GetItem()->name, "Plate");
    EXPECT_EQ(left->childCount(), 2);

    spawner->ItemsToSpawn.clear();
    GameObject* plate = spawner->GetItem();
    // Nothing is left to spawn, so the current item must neither change nor be cleared.
    spawner->SpawnItem();
    EXPECT_EQ(spawner->GetItem(), plate);
    spawner->DisableItem();
    EXPECT_FALSE(plate->activeSelf());
    // Only the current item is switched off; those spawned earlier stay as they are.
    EXPECT_TRUE(cake->activeSelf());
}

TEST_F(TimelineSpawnerTest, FireEffectFadesTheActorsOwnSkinToBlack) {
    auto* spawner = MakeSpawner<SpawnMultipleObjectsForTimeLine>("Props/Mother");
    Frames(1);
    GameObject* actor = spawner->_animator->gameObject();
    auto* skin = actor->GetComponentInChildren<SkinnedMeshRenderer>();
    // Taken before the effect starts, so that the end of the test can compare the template's
    // material with the one that was faded.
    const std::shared_ptr<Material> shared = skin->sharedMaterial();
    spawner->FireEffect();
    Frames(75);  // 1.25 s of 2.5 s
    const Color halfway = skin->material().color();
    // Strictly between the start colour and black, so the fade must be under way but the exact
    // curve is left open.
    EXPECT_GT(halfway.r, 0.0f);
    EXPECT_LT(halfway.r, Color::Hex("#D9A066").r);
    // 155 frames in all, about 2.58 s, just past the end of the fade.
    Frames(80);
    EXPECT_EQ(skin->material().color(), Color::Black());
    EXPECT_EQ(shared->color(), Color::Hex("#D9A066"));  // the template's shared material is untouched
}

TEST_F(TimelineSpawnerTest, AMissingTemplateIsReportedByPathAndLeavesNothingBound) {
    // No template is registered under this name in either family folder.
    auto* spawner = MakeSpawner<SpawnObjectForTimeline>("Nobody");
    spawner->isToUseSaveFamilyPath = true;
    UserPrefs::FamilyPath = "CutscenesData/family1";
    Frames(1);
    EXPECT_EQ(Debug::CountExact("Prefeb path is: CutscenesData/family1/Nobody family: CutscenesData/family1"),
              1u);
    // The quotes matter: the path line above prints the path without them, so this counts only the
    // report of the failed load.
    EXPECT_EQ(Debug::CountContaining("\"CutscenesData/family1/Nobody\""), 1u);
    // The handle stays empty, and the frame must still finish without an actor to bind.
    EXPECT_EQ(spawner->_animator.get(), nullptr);
    EXPECT_EQ(Bound(scene.actorA), nullptr);
}

}  // namespace
}  // namespace ph::testing

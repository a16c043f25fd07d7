/*
 * Builds small object trees, steps the runtime frame by frame and compares the callbacks that ran
 * with an exact, ordered list. Recorders attached to the objects write lines such as "root.Awake"
 * into the fixture's shared journal, Frames(n) advances the runtime, and Take() hands back what
 * was noted since the last Take(). A test that cares about one phase therefore calls Take() first
 * to drop the lines from setup. Small components defined here add actions from inside a frame,
 * such as destroying, spawning or scheduling.
 */
#include "engine/object/game_object.h"

#include <gmock/gmock.h>

#include "engine/runtime/frame_system.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public RuntimeTest {
protected:
    // A template: a root with a child, each with a recorder.
    Prefab TwoLevelPrefab(bool childActive = true) {
        // The lambda captures this to reach the journal, so the prefab must not outlive the
        // fixture.
        return Prefab{"Test/TwoLevel", [this, childActive] {
                          GameObject* root = GameObject::Create("Root");
                          root->AddComponent<Recorder>(&journal, "root");
                          GameObject* child = GameObject::Create("Child", &root->transform);
                          child->AddComponent<Recorder>(&journal, "child");
                          // Runs after the recorder is added, yet an inactive child notes no
                          // Awake: waking is held back until the whole tree has been built.
                          child->SetActive(childActive);
                          return root;
                      }};
    }
};

// Awake and OnEnable run inside Instantiate, as a pair per object with the parent first. Start
// waits for the frame, where both Starts come before the first Update.
TEST_F(LifecycleTest, InstantiateWakesInHierarchyOrderAndStartsNextFrame) {
    const Prefab prefab = TwoLevelPrefab();
    Instantiate(prefab);
    EXPECT_THAT(Take(), ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("root.Start", "child.Start", "root.Update", "child.Update",
                                    "root.LateUpdate", "child.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveChildWakesOnlyWhenActivated) {
    const Prefab prefab = TwoLevelPrefab(/*childActive=*/false);
    GameObject* root = Instantiate(prefab);
    Frames(1);
    EXPECT_THAT(Take(),
                ElementsAre("root.Awake", "root.OnEnable", "root.Start", "root.Update", "root.LateUpdate"));
    // Activation wakes the child at once, without a frame in between; its Start still waits for
    // the next frame and then precedes the root's Update.
    root->transform.GetChild(0)->gameObject()->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("child.Start", "root.Update", "child.Update", "root.LateUpdate",
                                    "child.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingDoesNotWakeAgain) {
    const Prefab prefab = TwoLevelPrefab();
    GameObject* root = Instantiate(prefab);
    Frames(1);
    Take();
    root->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("root.OnDisable", "child.OnDisable"));
    // The child's own flag was not touched; it counts as inactive through its parent.
    EXPECT_FALSE(root->transform.GetChild(0)->gameObject()->activeInHierarchy());
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());
    root->SetActive(true);
    Frames(1);
    // Neither Awake nor Start appears again, since both already ran before the deactivation.
    EXPECT_THAT(Take(), ElementsAre("root.OnEnable", "child.OnEnable", "root.Update", "child.Update",
                                    "root.LateUpdate", "child.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* object = GameObject::Create("Plain");
    // An active object would wake the recorder as it is added, before SetEnabled(false) could take
    // effect. Deactivating first lets the component be disabled when it wakes.
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(&journal, "c");
    recorder->SetEnabled(false);
    object->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c.Awake"));
    recorder->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("c.OnEnable"));
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameAndTheHandleTurnsNull) {
    // Destroys its victim from inside Update and notes whether the object already counts as
    // destroyed right after the call. Clearing the pointer makes it act once.
    class Destroyer : public Component {
    public:
        GameObject* victim = nullptr;
        Journal* journal = nullptr;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            journal->push_back(victim->isDestroyed() ? "gone" : "still here this frame");
            victim = nullptr;
        }
    };
    const Prefab prefab = TwoLevelPrefab();
    GameObject* root = Instantiate(prefab);
    Handle<GameObject> rootHandle(root);
    Handle<GameObject> childHandle(root->transform.GetChild(0)->gameObject());
    // Created after the prefab, so its Update comes after those of root and child, and its line
    // lands behind theirs.
    auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    destroyer->victim = root;
    destroyer->journal = &journal;
    Take();
    Frames(1);
    // The victims still get LateUpdate in the frame of the Destroy call. Teardown then goes in two
    // passes: OnDisable for the whole subtree, then OnDestroy for it, parent first in both.
    EXPECT_THAT(Take(),
                ElementsAre("root.Start", "child.Start", "root.Update", "child.Update",
                            "still here this frame", "root.LateUpdate", "child.LateUpdate", "root.OnDisable",
                            "child.OnDisable", "root.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());
}

// With a step of about 1/60 s, 29 frames make roughly 0.483 s and 31 make 0.517 s, so the two
// checks sit on either side of the 0.5 s delay and leave rounding at frame 30 out of it.
TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    GameObject* object = GameObject::Create("Temp");
    Handle<GameObject> handle(object);
    Destroy(object, 0.5f);
    Frames(29);
    EXPECT_TRUE(handle);
    Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateTicksFromTheNextFrame) {
    class Spawner : public Component {
    public:
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            // Without this flag the second frame would spawn another object and add its Awake and
            // OnEnable to the list.
            spawned = true;
            GameObject::Create("Spawned")->AddComponent<Recorder>(journal, "new");
        }
    };
    GameObject::Create("Spawner")->AddComponent<Spawner>()->journal = &journal;
    Frames(1);
    // The new object wakes within the spawning frame but gets no LateUpdate there, although that
    // step is still to come.
    EXPECT_THAT(Take(), ElementsAre("new.Awake", "new.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("new.Start", "new.Update", "new.LateUpdate"));
}

// Idle overrides nothing, so after two frames the ten idle components are no longer counted and
// the one Recorder remains.
TEST_F(LifecycleTest, ComponentsWithoutUpdateLeaveTheTickList) {
    class Idle : public Component {};
    for (int i = 0; i < 10; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    GameObject::Create("Ticking")->AddComponent<Recorder>(&journal, "t");
    Frames(2);
    EXPECT_EQ(runtime->updateCount(), 1u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsOnce) {
    GameObject::Create("A")->AddComponent<Recorder>(&journal, "a");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>(&journal, "b");
    b->SetActive(false);
    Frames(1);
    Take();
    runtime->QueueApplicationPause(true);
    // A repeated pause in the same frame must not give a second Pause line.
    runtime->QueueApplicationPause(true);
    Frames(1);
    runtime->QueueApplicationPause(false);
    Frames(1);
    // Recorders note their ordinary frame callbacks too, so the pause lines are picked out by
    // their endings. Nothing from "b" may show up, as its object is inactive.
    Journal pauses;
    for (const std::string& line : Take()) {
        if (line.ends_with("Pause") || line.ends_with("Resume")) pauses.push_back(line);
    }
    EXPECT_THAT(pauses, ElementsAre("a.Pause", "a.Resume"));
}

class SlotProbe : public FrameSystem {
public:
    explicit SlotProbe(Journal* journal) : journal_(journal) {}
    void RunSlot(FrameSlot slot) override {
        // Indexed by the slot's numeric value: the names must follow the order of FrameSlot, with
        // one entry for each slot before Count.
        static const char* names[] = {"platform", "pointer", "physics", "animation", "render"};
        journal_->push_back(names[static_cast<int>(slot)]);
    }

private:
    Journal* journal_;
};

// A recorder that also uses a delayed call and a coroutine, so that one component shows where both
// fall within a frame.
class Everything : public Recorder {
public:
    using Recorder::Recorder;
    static constexpr CallName kDelayed{"Delayed"};
    const MethodTable& Methods() const override {
        // Built on the first call and shared by all instances; this entry ties the name given to
        // Invoke to the member function.
        static const MethodTable table = MethodTable::Of<Everything>().Add(kDelayed, &Everything::Delayed);
        return table;
    }
    void Delayed() { Note("invoke"); }
    void Start() override {
        // Keeps the "Start" line in the journal, which the override would otherwise swallow.
        Recorder::Start();
        // A zero delay does not mean at once: the call runs later in the same frame, after Update.
        Invoke(kDelayed, 0.0f);
        StartCoroutine(Steps());
    }
    Routine Steps() {
        co_await NextFrame{};
        Note("routine");
    }
};

// The frame order that every game part relies on, seen from one component and every frame slot.
TEST_F(LifecycleTest, FrameRunsItsStepsInOrder) {
    SlotProbe probe(&journal);
    // One probe serves all slots, which relies on FrameSlot counting up from 0 with Count last.
    for (int slot = 0; slot < static_cast<int>(FrameSlot::Count); ++slot) {
        runtime->AddSystem(static_cast<FrameSlot>(slot), &probe);
    }
    GameObject::Create("E")->AddComponent<Everything>(&journal, "e");
    Take();
    Frames(2);
    EXPECT_THAT(Take(),
                ElementsAre("platform", "pointer", "e.Start", "physics", "e.Update", "e.invoke", "animation",
                            "e.LateUpdate", "render",  // the routine waits for the next frame
                            "platform", "pointer", "physics", "e.Update", "e.routine", "animation",
                            "e.LateUpdate", "render"));
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentWithTheNameAndFittingArgument) {
    struct Received {
        std::string what;
    };
    class Receiver : public Component {
    public:
        Journal* journal = nullptr;
        const MethodTable& Methods() const override {
            // The three entries differ in parameter: none, a float and a string. SendMessage
            // matches the argument against these as well as the name.
            static const MethodTable table = MethodTable::Of<Receiver>()
                                                 .Add("Jump", &Receiver::Jump)
                                                 .Add("SetHeight", &Receiver::SetHeight)
                                                 .Add("SetName", &Receiver::SetName);
            return table;
        }
        void Jump() { journal->push_back("Jump"); }
        // The cast gives "SetHeight 3", where std::to_string on the float would give "SetHeight
        // 3.000000".
        void SetHeight(float h) { journal->push_back("SetHeight " + std::to_string(static_cast<int>(h))); }
        void SetName(const std::string& n) { journal->push_back("SetName " + n); }
    };
    GameObject* object = GameObject::Create("Target");
    object->AddComponent<Receiver>()->journal = &journal;
    // A second receiver on the same object, so each message that fits must leave two lines.
    object->AddComponent<Receiver>()->journal = &journal;
    object->SendMessage("Jump");
    object->SendMessage("SetHeight", 3.0f);
    object->SendMessage("SetName", std::string("Miro"));
    object->SendMessage("SetHeight", std::string("not a float"));  // does not fit: ignored
    object->SendMessage("NoSuchMethod");                           // no receiver required
    EXPECT_THAT(Take(),
                ElementsAre("Jump", "Jump", "SetHeight 3", "SetHeight 3", "SetName Miro", "SetName Miro"));
}

// GetComponent remembers its answers; adding or destroying a component must not leave a stale one.
TEST_F(LifecycleTest, ComponentLookUpsFollowAddsAndDestroys) {
    struct Shape : public Component {};
    struct Round : public Shape {};
    struct Tag : public Component {};
    struct Absent : public Component {};
    GameObject* object = GameObject::Create("Object");
    EXPECT_EQ(object->GetComponent<Shape>(), nullptr);  // remembered as missing
    // Adding Round must drop the remembered miss for Shape, or the next look-up would still return
    // null.
    Round* round = object->AddComponent<Round>();
    EXPECT_EQ(object->GetComponent<Shape>(), round);  // a derived type answers for its base
    EXPECT_EQ(object->GetComponent<Round>(), round);
    Tag* tag = object->AddComponent<Tag>();
    EXPECT_EQ(object->GetComponent<Tag>(), tag);
    for (int i = 0; i < 3; ++i) {  // more types asked than answers remembered
        EXPECT_EQ(object->GetComponent<Shape>(), round);
        EXPECT_EQ(object->GetComponent<Absent>(), nullptr);
        // Both components match this base type; the answer is the one added first.
        EXPECT_EQ(object->GetComponent<Component>(), round);
        EXPECT_EQ(object->GetComponent<Tag>(), tag);
        EXPECT_EQ(object->GetComponent<Round>(), round);
    }
    Destroy(round);
    // Destroy takes effect at the end of a frame, so the look-ups are checked after one has run.
    Frames(1);
    EXPECT_EQ(object->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(object->GetComponent<Round>(), nullptr);
    EXPECT_EQ(object->GetComponent<Tag>(), tag);
}

}  // namespace
}  // namespace ph::testing

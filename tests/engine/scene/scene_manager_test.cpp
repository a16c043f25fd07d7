/*
 * Checks when a scene load takes effect and what survives it. The fixture registers scene
 * builders, each test boots one of them, a load is requested through SceneManager, and the
 * following frames carry it out. Recorder components write their lifecycle calls into the shared
 * journal; Take() empties it, so each journal check covers only the calls since the previous one.
 */
#include "engine/scene/scene_manager.h"

#include <gmock/gmock.h>

#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

// Requests the load from inside Update and does so once: the countdown equals zero in a single
// frame and is negative afterwards. With the default of 1 that is the first Update.
class LoadOnce : public Component {
public:
    int target = 1;
    int afterFrames = 1;
    void Update() override {
        if (--afterFrames == 0) {
            SceneManager::LoadScene(target);
            loadRequested = true;
        }
    }
    bool loadRequested = false;
};

class SceneTest : public RuntimeTest {
protected:
    // The builders capture this and run later, at Boot or when a load takes effect, so the fixture
    // and its journal must still be alive then. Creation order matters, because the expected
    // journals list the objects in that order.
    void SetUp() override {
        RuntimeTest::SetUp();
        SceneManager::Register(0, "Start", [this] {
            GameObject* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<Recorder>(&journal, "keeper");
            DontDestroyOnLoad(keeper);
            GameObject* temp = GameObject::Create("Temp");
            temp->AddComponent<Recorder>(&journal, "temp");
            loader = temp->AddComponent<LoadOnce>();
        });
        SceneManager::Register(1, "Gameplay", [this] {
            GameObject* root = GameObject::Create("Level");
            root->AddComponent<Recorder>(&journal, "level");
            GameObject::Create("Hud", &root->transform)->AddComponent<Recorder>(&journal, "hud");
        });
    }
    // Valid only until the load destroys Temp, which owns the component.
    LoadOnce* loader = nullptr;
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameAndSurvivorsStay) {
    runtime->Boot(0);
    EXPECT_THAT(Take(), ElementsAre("keeper.Awake", "keeper.OnEnable", "temp.Awake", "temp.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(),
                ElementsAre("keeper.Start", "temp.Start", "keeper.Update", "temp.Update", "keeper.LateUpdate",
                            "temp.LateUpdate",  // the load was asked for in Update; the frame completes first
                            "temp.OnDisable", "temp.OnDestroy", "level.Awake", "level.OnEnable", "hud.Awake",
                            "hud.OnEnable"));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Gameplay");
    // The level was built at the end of the previous frame, so its Start calls come now; keeper
    // already had its Start and gets no second one.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("level.Start", "hud.Start", "keeper.Update", "level.Update", "hud.Update",
                                    "keeper.LateUpdate", "level.LateUpdate", "hud.LateUpdate"));
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Temp"), nullptr);
    EXPECT_NE(GameObject::Find("Level/Hud"), nullptr);
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItFresh) {
    SceneManager::Register(
        2, "Again", [this] { GameObject::Create("Fresh")->AddComponent<Recorder>(&journal, "fresh"); });
    runtime->Boot(2);
    // The rebuilt object has the same name, so Find alone could not tell old from new. The handle
    // turns false once the first object is destroyed.
    Handle<GameObject> first(GameObject::Find("Fresh"));
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(runtime->objectCount(), 1u);
}

TEST_F(SceneTest, UnknownBuildIndexIsReportedAndIgnored) {
    runtime->Boot(1);
    // SetUp registers only 0 and 1, so 7 has no builder; scene 1 must stay active.
    SceneManager::LoadScene(7);
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(Debug::CountContaining("build index 7"), 1u);
}

}  // namespace
}  // namespace ph::testing

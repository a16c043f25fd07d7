#pragma once
// A small two-scene game for the flow tests: the start scene with the game-wide flags and the
// scene and menu controller (loading screen, "NoVideo"), and the gameplay scene with the hub, the
// scene controller, the level loader and the menu registry. Levels are templates that only carry
// their index, so a test sees exactly which level was created.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/recording_analytics.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/loading.h"
#include "game/flow/shared_ui.h"
#include "game/game_test.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/prefs_store.h"
#include "game/state/prefs_test_support.h"
#include "game/state/user_prefs.h"

namespace ph::testing {

class LevelMarker : public Component {
public:
    explicit LevelMarker(int index) : index(index) {}
    int index;
};

// A menu object, inactive as authored, under `parent`.
inline Handle<GameObject> MakeMenu(const std::string& name, Transform* parent) {
    GameObject* menu = GameObject::Create(name, parent);
    menu->SetActive(false);
    return Handle<GameObject>(menu);
}

class FlowTest : public GameTest {
protected:
    void SetUp() override { runtime = std::make_unique<Runtime>(); }
    void TearDown() override { runtime.reset(); }

    // Registers both scenes and `levelCount` level templates under "Tests/Level/<i>".
    void RegisterGame(int levelCount = 14) {
        auto levels = std::make_shared<LevelContainer>();
        for (int i = 0; i < levelCount; ++i) {
            const std::string path = "Tests/Level/" + std::to_string(i);
            Resources::Register(path, [i] {
                GameObject* level = GameObject::Create("Level " + std::to_string(i));
                level->AddComponent<LevelMarker>(i);
                return level;
            });
            levels->LevelsArray.push_back(path);
        }
        SceneManager::Register(0, "Start", [] {
            GameObject* systems = GameObject::Create("Systems");
            systems->AddComponent<GameManager>();
            GameObject* ui = GameObject::Create("SharedUI");
            auto* shared = ui->AddComponent<SharedUI>();
            Handle<GameObject> loading = MakeMenu("Loading", &ui->transform);
            loading->AddComponent<Loading>();
            shared->allMenus = {{"Loading", loading}, {"Both", MakeMenu("SharedBoth", &ui->transform)}};
            shared->subMenus = {{"NoVideo", MakeMenu("NoVideo", &ui->transform)}};
        });
        SceneManager::Register(1, "Gameplay", [levels] {
            GameObject* systems = GameObject::Create("GameplaySystems");
            systems->AddComponent<EventManager>();
            systems->AddComponent<GamePlayManager>();
            systems->AddComponent<LevelManager>()->_levels = levels;
            GameObject* canvas = GameObject::Create("Canvas");
            auto* registry = canvas->AddComponent<GamePlayUIManager>();
            Transform* parent = &canvas->transform;
            registry->allMenus = {{"LevelComplete", MakeMenu("LevelComplete", parent)},
                                  {"Hud", MakeMenu("Hud", parent)},
                                  {"VideoMenu", MakeMenu("VideoMenu", parent)},
                                  {"Both", MakeMenu("GameplayBoth", parent)}};
            registry->subMenus = {{"Setting", MakeMenu("Setting", parent)},
                                  {"NoAd", MakeMenu("NoAd", parent)},
                                  {"FadeMenu", MakeMenu("FadeMenu", parent)}};
            registry->specialMenus = {{"CoinBar", MakeMenu("CoinBar", parent)}};
        });
    }

    void Boot() { runtime->Boot(0); }

    // Runs fixed frames until the game clock reaches `seconds`.
    void RunUntil(double seconds) {
        while (runtime->clock().timeAsDouble() < seconds - 1e-9) runtime->Frame();
    }
    void RunFor(double seconds) { RunUntil(runtime->clock().timeAsDouble() + seconds); }
    double Now() const { return runtime->clock().timeAsDouble(); }

    // Active or not, the object at a path from a root ("Canvas/Hud").
    static GameObject* At(const std::string& rootName, const std::string& childPath = "") {
        for (GameObject* root : Runtime::Current().roots()) {
            if (root->name != rootName || root->isDestroyed()) continue;
            if (childPath.empty()) return root;
            Transform* found = root->transform.Find(childPath);
            return found ? found->gameObject() : nullptr;
        }
        return nullptr;
    }
    static bool Shown(const std::string& rootName, const std::string& childPath) {
        GameObject* object = At(rootName, childPath);
        return object && object->activeSelf();
    }
    static std::vector<int> LevelsCreated() {
        std::vector<int> created;
        for (LevelMarker* marker : Runtime::Current().FindObjectsOfType<LevelMarker>(true)) {
            if (!marker->gameObject()->isDestroyed()) created.push_back(marker->index);
        }
        return created;
    }

    std::unique_ptr<Runtime> runtime;
    RecordingSecondAnalytics secondAnalytics;
};

}  // namespace ph::testing

namespace ph::testing {

// What the next run would read from the saved file, without touching this run's state.
inline std::int32_t SavedInt(const std::string& folder, const std::string& key, std::int32_t missing = -999) {
    PrefsStore store;
    store.SetFolder(folder);
    return store.GetInt(key, missing);
}

}  // namespace ph::testing

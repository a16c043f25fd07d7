/*
 * Keeps one process-wide table from build index to scene name and builder, and passes load
 * requests and active-index queries on to the current Runtime. No builder is run here.
 */
#include "engine/scene/scene_manager.h"

#include <map>

#include "engine/runtime/runtime.h"

namespace ph {
namespace {
std::map<int, SceneManager::Entry>& Scenes() {
    static std::map<int, SceneManager::Entry> scenes;
    return scenes;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, std::function<void()> build) {
    // Registering an index again replaces its name and builder in the same map node.
    Scenes()[buildIndex] = Entry{std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
    Runtime::Current().RequestSceneLoad(buildIndex);
}

int SceneManager::activeSceneIndex() {
    return Runtime::Current().activeSceneIndex();
}

std::string SceneManager::activeSceneName() {
    // Before the first scene the runtime reports -1, which gives an empty name unless -1 was
    // registered.
    const Entry* entry = Get(activeSceneIndex());
    return entry ? entry->name : std::string();
}

bool SceneManager::IsRegistered(int buildIndex) {
    return Get(buildIndex) != nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Scenes().size());
}

void SceneManager::ClearRegistry() {
    Scenes().clear();
}

const SceneManager::Entry* SceneManager::Get(int buildIndex) {
    auto it = Scenes().find(buildIndex);
    return it == Scenes().end() ? nullptr : &it->second;
}

}  // namespace ph

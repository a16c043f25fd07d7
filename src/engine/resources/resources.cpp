/*
 * Keeps prefabs and data assets in two process-wide tables keyed by path and hands out pointers
 * into them. A path registered again replaces the earlier entry, and Clear empties both tables.
 * Instantiate passes a prefab on to the current Runtime, which builds and wakes it.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {
// std::less<> lets a string_view be looked up without building a std::string. Map nodes stay put
// when others are added, so a pointer from Load or FindAny holds until Clear; registering the same
// path again assigns into the same node.
struct Registry {
    std::map<std::string, Prefab, std::less<>> prefabs;
    std::map<std::string, std::any, std::less<>> assets;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void Resources::Register(std::string path, std::function<GameObject*()> build) {
    Prefab prefab{path, std::move(build)};
    TheRegistry().prefabs.insert_or_assign(std::move(path), std::move(prefab));
}

const Prefab* Resources::Load(std::string_view path) {
    auto& prefabs = TheRegistry().prefabs;
    auto it = prefabs.find(path);
    if (it == prefabs.end()) {
        ReportMissing(path);
        return nullptr;
    }
    return &it->second;
}

bool Resources::Exists(std::string_view path) {
    auto& registry = TheRegistry();
    return registry.prefabs.find(path) != registry.prefabs.end() ||
           registry.assets.find(path) != registry.assets.end();
}

std::vector<std::string> Resources::PathsUnder(std::string_view prefix) {
    std::vector<std::string> paths;
    for (const auto& [path, prefab] : TheRegistry().prefabs) {
        // A plain text match: "a/b" also takes "a/bc", an empty prefix takes every path, and a
        // path shorter than the prefix never matches.
        if (std::string_view(path).substr(0, prefix.size()) == prefix) paths.push_back(path);
    }
    return paths;
}

void Resources::Clear() {
    TheRegistry().prefabs.clear();
    TheRegistry().assets.clear();
}

void Resources::RegisterAny(std::string path, std::any asset) {
    TheRegistry().assets.insert_or_assign(std::move(path), std::move(asset));
}

const std::any* Resources::FindAny(std::string_view path) {
    auto& assets = TheRegistry().assets;
    auto it = assets.find(path);
    return it == assets.end() ? nullptr : &it->second;
}

void Resources::ReportMissing(std::string_view path) {
    Debug::LogError(
        fmt::format("[resources] nothing is registered at path \"{}\"; register it in content first", path));
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Runtime::Current().InstantiatePrefab(prefab, parent);
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Runtime::Current().InstantiatePrefab(prefab, parent, &position, &rotation);
}

}  // namespace ph

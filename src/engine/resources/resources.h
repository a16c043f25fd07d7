#pragma once
// Object templates and data assets registered by resource path ("CutscenesData/family1/Mother").
// Content registers them at start-up; game code loads them by path.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ph {

class GameObject;
class Transform;

// A template: a function that builds a fresh object tree and returns its root.
struct Prefab {
    std::string path;
    std::function<GameObject*()> build;
};

class Resources {
public:
    static void Register(std::string path, std::function<GameObject*()> build);
    // The template at `path`; logs an error naming the path and returns null when there is none.
    static const Prefab* Load(std::string_view path);
    static bool Exists(std::string_view path);
    // Every registered template path that starts with `prefix`, sorted.
    static std::vector<std::string> PathsUnder(std::string_view prefix);

    template <class T>
    static void RegisterAsset(std::string path, std::shared_ptr<const T> asset) {
        RegisterAny(std::move(path), std::any(std::move(asset)));
    }
    // The data asset at `path`, or null (with an error naming the path) when absent or of another type.
    template <class T>
    static std::shared_ptr<const T> LoadAsset(std::string_view path) {
        const std::any* found = FindAny(path);
        if (found) {
            if (auto* typed = std::any_cast<std::shared_ptr<const T>>(found)) return *typed;
        }
        ReportMissing(path);
        return nullptr;
    }

    static void Clear();

private:
    static void RegisterAny(std::string path, std::any asset);
    static const std::any* FindAny(std::string_view path);
    static void ReportMissing(std::string_view path);
};

// Builds a fresh copy of the template; Awake and OnEnable of its active parts run inside this call.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace ph

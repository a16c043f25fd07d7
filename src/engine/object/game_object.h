#pragma once
// A scene object: a name, a tag, an active flag, a Transform and components. Objects are owned by
// the runtime; destroy them with Destroy(), which takes effect at the end of the frame.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/transform.h"

namespace ph {

class GameObject : public Object {
public:
    // A new object in the running scene (or, inside a template or scene build, part of that build).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Finds an active object by name or slash path from a root ("Canvas/Hud/Coins").
    static GameObject* Find(std::string_view path);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    int sceneIndex() const { return sceneIndex_; }
    bool isDestroyed() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every method of this name on all components of this object; no receiver required.
    void SendMessage(std::string_view method, const MessageArg& arg = {});

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string objectName) : name(std::move(objectName)) {}

    void AttachComponent(std::unique_ptr<Component> component);
    // Called whenever the component list changes: the remembered look-ups may no longer hold.
    void ForgetLookups() const { lookups_ = {}; }
    void BeforeReparent();
    void AfterReparent();

    std::vector<std::unique_ptr<Component>> components_;
    // The last few GetComponent answers (a missing component included), by the type asked for, so a
    // component looked up every frame costs a compare instead of a dynamic_cast per component. A UI
    // object is asked for five types each frame (its rect, group, selectable, graphic and canvas);
    // fewer slots than that, replaced in turn, would miss on every one of them.
    struct Lookup {
        const void* type = nullptr;
        void* found = nullptr;  // the T* asked for (T may be an interface that is not a Component)
    };
    mutable std::array<Lookup, 8> lookups_{};
    mutable unsigned char nextLookup_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // false while a template or scene build is still assembling it
    bool destroyPending_ = false;
    bool survivesSceneLoad_ = false;
    bool reparentFromRoot_ = false;
    int sceneIndex_ = -1;
    size_t registrySlot_ = 0;
};

// Marks a root object (and with it its children) to survive scene loads.
void DontDestroyOnLoad(GameObject* object);
// Destroys at the end of this frame, or after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    // A type that names `RequiredComponent` gets one beside it when added, before itself, so its
    // Awake finds it rather than adding it in the middle of a frame at its first activation.
    if constexpr (requires { typename T::RequiredComponent; }) {
        using Required = typename T::RequiredComponent;
        if (!GetComponent<Required>()) AddComponent<Required>();
    }
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    AttachComponent(std::move(owned));
    return component;
}

namespace detail {
// One address per type asked for, without RTTI names (comparing those can mean a strcmp).
template <class T>
inline const void* ComponentTypeKey() {
    static const char key = 0;
    return &key;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    const void* key = detail::ComponentTypeKey<T>();
    for (const Lookup& lookup : lookups_) {
        if (lookup.type == key) return static_cast<T*>(lookup.found);
    }
    T* result = nullptr;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            result = typed;
            break;
        }
    }
    Lookup& slot = lookups_[nextLookup_++ % lookups_.size()];
    slot.type = key;
    slot.found = const_cast<std::remove_const_t<T>*>(result);
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform.children()) {
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform.children()) {
        for (T* c : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace ph

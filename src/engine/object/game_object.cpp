/*
 * Creates, finds, activates and destroys scene objects, mostly by changing a little local state
 * and then telling the current Runtime, which owns them. Transform::SetParent brackets a move with
 * the two reparent hooks, which share one flag saying whether the object was a root. Messages
 * reach components by name through their method tables.
 */
#include "engine/object/game_object.h"

#include <array>

#include "engine/runtime/runtime.h"

namespace ph {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* object = Runtime::Current().NewObject(std::move(name));
    // Passing false leaves the local values as they are, so they now count relative to the parent.
    if (parent) object->transform.SetParent(parent, false);
    return object;
}

namespace {
// Depth first, parent before children. An inactive or destroyed object ends the search of its
// whole subtree.
GameObject* FindActiveByName(Transform& t, std::string_view name) {
    GameObject* o = t.gameObject();
    if (!o->activeInHierarchy() || o->isDestroyed()) return nullptr;
    if (o->name == name) return o;
    for (Transform* child : t.children()) {
        if (GameObject* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    const auto& roots = Runtime::Current().roots();
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* root : roots) {
            if (GameObject* found = FindActiveByName(root->transform, path)) return found;
        }
        return nullptr;
    }
    // With a slash, the first segment must name a root: "Canvas/Hud/Coins" picks the root
    // "Canvas", then resolves "Hud/Coins" below it. Transform::Find ignores active flags, so the
    // result is checked afterwards, and a failed root lets the next one of that name try.
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name != first || root->isDestroyed()) continue;
        Transform* found = root->transform.Find(path.substr(slash + 1));
        if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
}

GameObject::~GameObject() {
    MarkDestroyed();
    // Cleared in the body so component destructors run while this object's name and transform
    // still exist; handles to the object already read null.
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Current().OnActiveChanged(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // A remembered "not found" for this type would otherwise hide the new component from
    // GetComponent.
    ForgetLookups();
    Runtime::Current().OnComponentAttached(c);
}

void GameObject::BeforeReparent() {
    // Has to be read before the move, because SetParent overwrites the old parent before
    // AfterReparent runs.
    reparentFromRoot_ = transform.parent() == nullptr;
}

void GameObject::AfterReparent() {
    Runtime::Current().OnParentChanged(this, reparentFromRoot_);
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    // Receivers may add or destroy components: only those present when the message was sent, and
    // still alive, receive it. A message has a receiver or two, kept without allocating.
    struct Receiver {
        Handle<Component> component;
        const MethodTable::Entry* entry = nullptr;
    };
    constexpr std::size_t kKeptInPlace = 8;
    std::array<Receiver, kKeptInPlace> inPlace;
    std::vector<Receiver> beyond;
    std::size_t found = 0;
    for (const auto& owned : components_) {
        Component* c = owned.get();
        const MethodTable::Entry* entry = c ? c->Methods().Find(method) : nullptr;
        if (!entry) continue;
        Receiver receiver{Handle<Component>(c), entry};
        if (found < kKeptInPlace) {
            inPlace[found] = std::move(receiver);
        } else {
            beyond.push_back(std::move(receiver));
        }
        ++found;
    }
    for (std::size_t i = 0; i < found; ++i) {
        // Receivers past the eighth continue in the vector: i = 9 reads beyond[1]. The handle is
        // tested just before each call, so a component destroyed by an earlier receiver is
        // skipped.
        Receiver& receiver = i < kKeptInPlace ? inPlace[i] : beyond[i - kKeptInPlace];
        if (Component* c = receiver.component.get()) receiver.entry->call(*c, arg);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Runtime::Current().MarkSurvivor(object);
}

void Destroy(GameObject* object, float delay) {
    if (object) Runtime::Current().RequestDestroy(object, delay);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().RequestDestroy(component);
}

}  // namespace ph

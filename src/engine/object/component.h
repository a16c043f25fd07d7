#pragma once
// Lifecycle of a component, in the order the runtime calls it:
//   Awake once, when its object is first active in the hierarchy; OnEnable each time it becomes
//   active and enabled; Start once, before its first Update, in the frame after it was enabled;
//   Update and LateUpdate each frame; OnDisable when it stops being active and enabled; OnDestroy last.
// Objects created during a frame tick from the next one. A component that does not override Update
// (or LateUpdate) is dropped from that list after its first frame and costs nothing afterwards.
#include <cstdint>
#include <string>

#include "engine/object/handle.h"
#include "engine/object/method_table.h"
#include "engine/scheduling/routine.h"

namespace ph {

class GameObject;
class Transform;
class Collider;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return onEnableDelivered_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    // Physics and pointer callbacks, sent by their systems at their slot of the frame.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // The methods this class lets delayed calls and messages reach by name.
    virtual const MethodTable& Methods() const { return MethodTable::Empty(); }

    // Delayed calls by name, on scaled game time. They keep running while the object is
    // inactive and die with the component.
    void Invoke(CallName method, float seconds);
    void InvokeRepeating(CallName method, float seconds, float repeatRate);
    void CancelInvoke(CallName method);
    void CancelInvoke();
    bool IsInvoking(CallName method) const;
    bool IsInvoking() const;

    // Timed routines: the body runs at once up to its first wait. Deactivating the object stops them.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Runtime;

    static constexpr std::uint8_t kTicksUpdate = 1;
    static constexpr std::uint8_t kTicksLateUpdate = 2;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableDelivered_ = false;
    bool destroyPending_ = false;
    std::uint8_t ticks_ = kTicksUpdate | kTicksLateUpdate;
    int enableFrame_ = 0;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
};

using Behaviour = Component;

}  // namespace ph

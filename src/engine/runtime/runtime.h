#pragma once
// The runtime the game is written against: it owns every scene object, the clock, the delayed calls,
// the timed routines, the main-thread executor and the scene switching, and runs one frame at a time.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/main_thread_executor.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/runtime/frame_system.h"
#include "engine/scheduling/invoke_queue.h"
#include "engine/scheduling/routine_scheduler.h"

namespace ph {

class Component;
class GameObject;
class Transform;
struct Prefab;

struct RuntimeOptions {
    float fixedStep = 1.0f / 60.0f;  // 0: measured frame time (the windowed app)
    std::uint32_t seed = 1;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process; exactly one exists at a time.
    static Runtime& Current();
    static bool HasCurrent();

    // Builds and wakes the first scene at once (not at the end of a frame).
    void Boot(int firstScene = 0);
    // One frame. In the background (after OnApplicationPause(true) went out) a frame only listens
    // for the return: no game code runs, no SDK work is handed over and the clock stands still, so
    // that everything continues on the return exactly where it stopped.
    void Frame(float measuredSeconds = 0.0f);
    void RunFrames(int count);
    // Runs fixed-step frames until `seconds` of real time (background included) have passed.
    void RunSeconds(float seconds);

    // Plugs a system in at its role's place in the slot list (runtime.cpp, next to Frame).
    void AddSystem(FrameRole role, FrameSystem* system);
    // A system outside the list (tests, tools): it runs after the listed ones of its slot.
    void AddSystem(FrameSlot slot, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    // Going to the background (true) or coming back (false); delivered at the platform-events slot,
    // every change in order (a pause and a resume queued in one frame are both delivered).
    void QueueApplicationPause(bool paused);
    bool applicationPaused() const { return paused_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    InvokeQueue& invokes() { return invokes_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadExecutor& executor() { return executor_; }

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t updateCount() const;
    int activeSceneIndex() const { return activeScene_; }
    void RequestSceneLoad(int buildIndex);
    bool sceneLoadPending() const { return pendingScene_.has_value(); }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Used by GameObject, Component and Instantiate; not for game code.
    GameObject* NewObject(std::string name);
    GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent,
                                  const glm::vec3* position = nullptr, const glm::quat* rotation = nullptr);
    void OnComponentAttached(Component* component);
    void OnComponentEnabledChanged(Component* component);
    void OnActiveChanged(GameObject* object);
    void OnParentChanged(GameObject* object, bool wasRoot);
    void RequestDestroy(GameObject* object, float delay);
    void RequestDestroy(Component* component);
    void MarkSurvivor(GameObject* object);

private:
    void DeliverApplicationPause();
    bool ComeBackFromBackground(float measuredSeconds);
    void RunSlot(FrameSlot slot);
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    void DestroyPending();
    void ApplyPendingSceneLoad();
    void BuildScene(int buildIndex);

    void BeginBuild();
    void EndBuild();
    void Wake(GameObject* root);
    void RefreshActiveState(GameObject* object);
    void ActivateObject(GameObject* object);
    void DeactivateObject(GameObject* object);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void AddToTickLists(Component* component);
    void RemoveFromTickLists(Component* component);
    void DestroyNow(const std::vector<GameObject*>& objects);
    void DestroyComponentNow(Component* component);
    void ForgetComponent(Component* component);
    void DeleteTree(GameObject* object);
    void CompactTickList(std::vector<Component*>& list, bool late);

    Clock clock_;
    MainThreadExecutor executor_;
    InvokeQueue invokes_;
    RoutineScheduler routines_{clock_};
    struct SlotSystem {
        int place;  // index in the slot list; unlisted systems come after every listed one
        FrameSystem* system;
    };
    void Insert(FrameSlot slot, int place, FrameSystem* system);
    std::array<std::vector<SlotSystem>, static_cast<size_t>(FrameSlot::Count)> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    std::size_t updateHoles_ = 0;
    std::size_t lateUpdateHoles_ = 0;

    std::vector<std::vector<GameObject*>> builds_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    // One list per nesting level of active-state changes (a callback may change another object's
    // state), kept between frames so toggling objects allocates nothing once the lists have grown.
    std::vector<std::vector<Handle<GameObject>>> activeChangeLists_;
    std::size_t activeChangeDepth_ = 0;

    std::optional<int> pendingScene_;
    int activeScene_ = -1;
    std::vector<bool> pendingPauses_;
    bool paused_ = false;
    bool shuttingDown_ = false;
};

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (T* c : object->template GetComponents<T>()) found.push_back(c);
    }
    return found;
}

}  // namespace ph

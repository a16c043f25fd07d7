/*
 * Runs the game frame by frame and owns its objects: objects_ holds the memory, while roots_, the
 * tick lists and the queues hold plain pointers into it. Objects made between BeginBuild and
 * EndBuild stay dormant until the outermost build ends, then get Awake and OnEnable; Start follows
 * in a later frame, and only then do Update and LateUpdate begin. Requests to destroy or to load a
 * scene are queued and carried out at the end of Frame. Callbacks may re-enter these methods, so
 * lists they can change are walked by index, through handles or from a swapped-out copy.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace ph {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : clock_(options.fixedStep) {
    PH_ASSERT(g_current == nullptr, "Only one Runtime may exist at a time; destroy the previous one first");
    // In release the newer runtime wins: the code that just made it is the code that uses it.
    g_current = this;
    Random::InitState(options.seed);
    startQueue_.reserve(256);
    updateList_.reserve(1024);
    lateUpdateList_.reserve(256);
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    // A copy, because DeleteTree erases from roots_ while DestroyNow works. g_current is cleared
    // only afterwards, so OnDisable and OnDestroy handlers can still call Current().
    std::vector<GameObject*> everything = roots_;
    DestroyNow(everything);
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::Current() {
    PH_ASSERT(g_current != nullptr, "No Runtime exists; create one (tests: a ph::Runtime fixture) first");
    if (g_current) return *g_current;
    // Release builds keep going on an idle runtime of their own: nothing it holds is ever framed or
    // drawn, but every call made on it is safe. It is not the current one, so the next real runtime
    // still takes its place.
    static Runtime* idle = [] {
        auto* runtime = new Runtime();  // never freed: callers may hold it until exit
        // The constructor has just made this runtime the current one; undo that, so HasCurrent()
        // stays false.
        g_current = nullptr;
        return runtime;
    }();
    return *idle;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

// Builds the scene at once, unlike RequestSceneLoad, which waits for the end of the frame. Nothing
// already alive is destroyed.
void Runtime::Boot(int firstScene) {
    if (!SceneManager::IsRegistered(firstScene)) {
        Debug::LogError(fmt::format(
            "[scene] no scene is registered at build index {}; register it before Boot", firstScene));
        return;
    }
    BuildScene(firstScene);
}

namespace {

struct SlotPlace {
    FrameSlot slot;
    FrameRole role;
};

// Who runs inside each slot, in this order.
constexpr SlotPlace kSlotList[] = {
    {FrameSlot::PlatformEvents, FrameRole::EventPump},     // this frame's window and OS events first
    {FrameSlot::PlatformEvents, FrameRole::PlatformSdks},  // then the SDK stand-ins' ticks and timers
    {FrameSlot::PointerInput, FrameRole::Pointer},         // the UI, then colliders, under each press
    {FrameSlot::Physics, FrameRole::Physics3D},
    {FrameSlot::Physics, FrameRole::Physics2D},
    {FrameSlot::Animation, FrameRole::Animation},
    {FrameSlot::Render, FrameRole::AudioSync},  // gains reach the device before the frame is drawn
    {FrameSlot::Render, FrameRole::Overlay},    // the overlay's objects follow the presenter first
    {FrameSlot::Render, FrameRole::Renderer},   // then the frame is drawn, overlay included
};

// One past the last place: 9 for the entries 0 to 8 above. Insert sorts by place, so systems added
// by slot alone run after the listed ones.
constexpr int kUnlisted = static_cast<int>(std::size(kSlotList));

}  // namespace

// One frame, in the order every part of the game relies on.
void Runtime::Frame(float measuredSeconds) {
    if (paused_ && !ComeBackFromBackground(measuredSeconds)) return;
    clock_.Advance(measuredSeconds);     // one time sample, handed to everyone
    executor_.Drain();                   // work posted by SDK threads
    RunSlot(FrameSlot::PlatformEvents);  // window and OS events
    DeliverApplicationPause();           // pause/resume before any input
    if (paused_) return;                 // gone to the background: the rest waits for the return
    RunSlot(FrameSlot::PointerInput);    // UI takes a press before the 3D world
    StartPending();
    RunSlot(FrameSlot::Physics);  // triggers dispatched after the step, never inside it
    UpdateAll();
    invokes_.RunDue(clock_.timeAsDouble());
    routines_.ResumeDue();
    RunSlot(FrameSlot::Animation);  // state machines, timelines, tweens
    LateUpdateAll();
    RunSlot(FrameSlot::Render);
    DestroyPending();  // last: nothing may hold a destroyed object after this
    ApplyPendingSceneLoad();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Runtime::RunSeconds(float seconds) {
    // The small margin absorbs rounding in the summed steps. If one second of steps adds up to
    // 0.9999999, that is already past 0.999999 and no extra frame runs.
    const double end = clock_.realTime() + seconds - 1e-6;
    while (clock_.realTime() < end) Frame(clock_.fixedStep() > 0 ? 0.0f : 1.0f / 60.0f);
}

// A frame in the background: the clock stands still, SDK work stays queued for the return, and
// only the systems that hear the OS bring the app back run.
bool Runtime::ComeBackFromBackground(float measuredSeconds) {
    // Called by Frame only while paused. When the return is delivered here, Frame carries on with
    // a full frame, so the systems run below get their PlatformEvents slot a second time in it.
    clock_.PassInBackground(measuredSeconds);
    for (const SlotSystem& s : systems_[static_cast<size_t>(FrameSlot::PlatformEvents)]) {
        if (s.system->RunsInBackground()) s.system->RunSlot(FrameSlot::PlatformEvents);
    }
    DeliverApplicationPause();
    return !paused_;
}

void Runtime::AddSystem(FrameRole role, FrameSystem* system) {
    for (int place = 0; place < kUnlisted; ++place) {
        if (kSlotList[place].role == role) return Insert(kSlotList[place].slot, place, system);
    }
    PH_ASSERT(false, "This frame role has no place in the slot list; add it to kSlotList in runtime.cpp");
}

void Runtime::AddSystem(FrameSlot slot, FrameSystem* system) {
    Insert(slot, kUnlisted, system);
}

void Runtime::Insert(FrameSlot slot, int place, FrameSystem* system) {
    auto& list = systems_[static_cast<size_t>(slot)];
    // Finds the first system with a later place and inserts before it, so equal places keep the
    // order they were added in. With the Renderer (place 8) already there, AudioSync (place 6)
    // goes in front of it.
    const auto after =
        std::find_if(list.begin(), list.end(), [place](const SlotSystem& s) { return s.place > place; });
    list.insert(after, {place, system});
}

// Drops the system from every slot it was added to. The pointer is only forgotten, not deleted.
void Runtime::RemoveSystem(FrameSystem* system) {
    for (auto& list : systems_) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [system](const SlotSystem& s) { return s.system == system; }),
                   list.end());
    }
}

void Runtime::RunSlot(FrameSlot slot) {
    for (const SlotSystem& s : systems_[static_cast<size_t>(slot)]) s.system->RunSlot(slot);
}

void Runtime::QueueApplicationPause(bool paused) {
    pendingPauses_.push_back(paused);
}

void Runtime::DeliverApplicationPause() {
    if (pendingPauses_.empty()) return;
    // Each change in the order it happened: a phone that left and came back within one frame
    // (SDL reports both from one event poll) must still be seen to pause and to resume.
    std::vector<bool> changes;
    // Swapped out first: a change queued by a handler below lands in the emptied member and waits
    // for the next delivery.
    changes.swap(pendingPauses_);
    for (const bool paused : changes) {
        // Repeats are dropped. For a running app, the changes pause, pause, resume reach the
        // components as one pause and one resume.
        if (paused == paused_) continue;
        paused_ = paused;
        // Gathered before the first call, because a handler may create objects or components and
        // so move the lists being walked. The handles let a receiver that has gone by its turn be
        // skipped.
        std::vector<Handle<Component>> receivers;
        for (const auto& object : objects_) {
            for (const auto& c : object->components_) {
                if (c->isActiveAndEnabled()) receivers.emplace_back(c.get());
            }
        }
        for (auto& receiver : receivers) {
            if (Component* c = receiver.get()) c->OnApplicationPause(paused);
        }
    }
}

std::size_t Runtime::updateCount() const {
    return updateList_.size() - updateHoles_;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Runtime::StartPending() {
    const int frame = clock_.frameCount();
    // Entries queued by a Start below lie past this count and wait for the next frame. The queue
    // may reallocate meanwhile, hence the walk by index.
    const std::size_t count = startQueue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // Disabled since it was queued, or already started. Clearing startQueued_ lets
        // ActivateComponent queue it again on the next enable.
        if (!c->onEnableDelivered_ || c->started_) {
            c->startQueued_ = false;
            startQueue_[i] = nullptr;
            continue;
        }
        // A component enabled in frame 5, in whichever slot, is kept here during frame 5 and gets
        // Start in frame 6, just before its first Update.
        if (c->enableFrame_ >= frame) continue;  // enabled this frame: starts in the next one
        startQueue_[i] = nullptr;
        c->startQueued_ = false;
        // Set before the call, so that if Start disables and re-enables its own component,
        // ActivateComponent takes it as started and does not queue it again.
        c->started_ = true;
        c->Start();
        // Start may have disabled the component. Then it joins the tick lists on its next enable,
        // through ActivateComponent.
        if (c->onEnableDelivered_) AddToTickLists(c);
    }
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
}

void Runtime::UpdateAll() {
    // Components added during this pass are appended past the count and first update in the next
    // frame. Those removed meanwhile leave a null in place, so the positions still to come do not
    // shift.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (!c) continue;
        c->Update();
        // A component whose tick bit is clear after the call leaves the list for good measure of
        // work: it is not called next frame. The slot test matters when Update disabled its own
        // component, since RemoveFromTickLists has then already made and counted the hole.
        if (!(c->ticks_ & Component::kTicksUpdate) && c->updateSlot_ >= 0) {
            updateList_[static_cast<size_t>(c->updateSlot_)] = nullptr;
            c->updateSlot_ = -1;
            ++updateHoles_;
        }
    }
    CompactTickList(updateList_, false);
}

void Runtime::LateUpdateAll() {
    // Works as UpdateAll does, on its own list, slots and hole count.
    const std::size_t count = lateUpdateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdateList_[i];
        if (!c) continue;
        c->LateUpdate();
        if (!(c->ticks_ & Component::kTicksLateUpdate) && c->lateUpdateSlot_ >= 0) {
            lateUpdateList_[static_cast<size_t>(c->lateUpdateSlot_)] = nullptr;
            c->lateUpdateSlot_ = -1;
            ++lateUpdateHoles_;
        }
    }
    CompactTickList(lateUpdateList_, true);
}

// Closes the holes while keeping the order, and rewrites the stored slots to match: [A, null, B]
// becomes [A, B] and B's slot goes from 2 to 1. Run it only after the pass over the list, because
// it moves entries.
void Runtime::CompactTickList(std::vector<Component*>& list, bool late) {
    std::size_t& holes = late ? lateUpdateHoles_ : updateHoles_;
    if (holes == 0) return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < list.size(); ++read) {
        Component* c = list[read];
        if (!c) continue;
        (late ? c->lateUpdateSlot_ : c->updateSlot_) = static_cast<int>(write);
        list[write++] = c;
    }
    list.resize(write);
    holes = 0;
}

// A slot of -1 means the component is not in that list, so calling this twice adds it once. The
// slot must equal the index in the list, as removal goes straight to it.
void Runtime::AddToTickLists(Component* c) {
    if ((c->ticks_ & Component::kTicksUpdate) && c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(c);
    }
    if ((c->ticks_ & Component::kTicksLateUpdate) && c->lateUpdateSlot_ < 0) {
        c->lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
        lateUpdateList_.push_back(c);
    }
}

// Leaves a null instead of erasing, since UpdateAll or LateUpdateAll may be in the middle of the
// list. CompactTickList closes the hole after the pass.
void Runtime::RemoveFromTickLists(Component* c) {
    if (c->updateSlot_ >= 0) {
        updateList_[static_cast<size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        ++updateHoles_;
    }
    if (c->lateUpdateSlot_ >= 0) {
        lateUpdateList_[static_cast<size_t>(c->lateUpdateSlot_)] = nullptr;
        c->lateUpdateSlot_ = -1;
        ++lateUpdateHoles_;
    }
}

// Brings a component as far as its state allows: Awake once in its life, OnEnable if it is
// enabled, then the start queue or, if it has started before, the tick lists. A disabled component
// on an active object still gets Awake. Repeated calls do nothing further while OnEnable stands
// delivered.
void Runtime::ActivateComponent(Component* c) {
    GameObject* object = c->gameObject_;
    if (c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have switched the object off or asked for the component's destruction;
        // OnEnable must not follow then.
        if (!object->activeInHierarchy_ || c->destroyPending_) return;
    }
    if (!c->enabled_ || c->onEnableDelivered_) return;
    // Set before OnEnable, so a component that disables itself in there passes the check in
    // DeactivateComponent and gets its OnDisable.
    c->onEnableDelivered_ = true;
    c->enableFrame_ = clock_.frameCount();
    c->OnEnable();
    if (!c->onEnableDelivered_) return;  // it disabled itself
    if (c->started_) {
        AddToTickLists(c);
    } else if (!c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

// Pairs each OnDisable with an earlier OnEnable; without one it does nothing. An entry in the
// start queue is left for StartPending to drop, or to use if the component is enabled again first.
void Runtime::DeactivateComponent(Component* c) {
    if (!c->onEnableDelivered_) return;
    c->onEnableDelivered_ = false;
    RemoveFromTickLists(c);
    c->OnDisable();
}

void Runtime::ActivateObject(GameObject* object) {
    // By index and with the size read anew, because Awake or OnEnable may attach components. Such
    // a one is activated by OnComponentAttached, and reaching it again here has no effect. The
    // checks stop the loop once a callback switches the object off.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy_ || object->destroyPending_) return;
        ActivateComponent(object->components_[i].get());
    }
}

void Runtime::DeactivateObject(GameObject* object) {
    // Switching the object off stops the routines of all its components, disabled ones included.
    // Disabling a single component goes through DeactivateComponent and leaves its routines
    // running.
    for (const auto& c : object->components_) routines_.StopAll(c.get());
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        // An OnDisable handler switched the object back on, so the remaining components keep their
        // enabled state.
        if (object->activeInHierarchy_) return;
        DeactivateComponent(object->components_[i].get());
    }
}

void Runtime::OnComponentAttached(Component* c) {
    GameObject* object = c->gameObject_;
    // On an object still being built nothing happens yet; Wake activates the component when the
    // build ends.
    if (object->live_ && object->activeInHierarchy_ && !object->destroyPending_) ActivateComponent(c);
}

void Runtime::OnComponentEnabledChanged(Component* c) {
    GameObject* object = c->gameObject_;
    // Nothing to deliver on a dormant or inactive object: ActivateComponent reads enabled_ when
    // the object becomes active.
    if (!object->live_ || !object->activeInHierarchy_) return;
    if (c->enabled_) {
        ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

namespace {
// Recomputes activeInHierarchy below `object` and lists, in hierarchy order, the objects whose
// flag changed.
void CollectActiveChanges(GameObject* object, bool parentActive, std::vector<Handle<GameObject>>& changed) {
    const bool now = parentActive && object->activeSelf();
    // An unchanged flag means nothing below changes either, so the branch is skipped. A child that
    // is off by itself stays off when its parent is switched off, and its subtree is not visited.
    if (now == object->activeInHierarchy()) return;
    changed.emplace_back(object);
    for (Transform* child : object->transform.children())
        CollectActiveChanges(child->gameObject(), now, changed);
}
}  // namespace

void Runtime::RefreshActiveState(GameObject* object) {
    Transform* parent = object->transform.parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    // One reusable list per nesting depth, since a callback below may switch other objects and
    // enter this method again.
    if (activeChangeDepth_ == activeChangeLists_.size()) activeChangeLists_.emplace_back();
    // Moved out and back so a nested change, which may grow the outer list, cannot move this one.
    std::vector<Handle<GameObject>> changed = std::move(activeChangeLists_[activeChangeDepth_]);
    ++activeChangeDepth_;
    CollectActiveChanges(object, parentActive, changed);
    // Set every flag first, so callbacks see the whole subtree in its new state.
    for (auto& handle : changed) handle->activeInHierarchy_ = !handle->activeInHierarchy_;
    for (auto& handle : changed) {
        GameObject* o = handle.get();
        // A dormant object has its flag updated but gets no callbacks; Wake reads the flag later.
        if (!o || !o->live_ || o->destroyPending_) continue;
        // Read at its turn, not when collected: an earlier callback may have switched this object
        // again.
        if (o->activeInHierarchy_) {
            ActivateObject(o);
        } else {
            DeactivateObject(o);
        }
    }
    --activeChangeDepth_;
    changed.clear();
    activeChangeLists_[activeChangeDepth_] = std::move(changed);
}

void Runtime::OnActiveChanged(GameObject* object) {
    RefreshActiveState(object);
}

void Runtime::OnParentChanged(GameObject* object, bool wasRoot) {
    const bool isRoot = object->transform.parent() == nullptr;
    if (wasRoot && !isRoot) roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    if (!wasRoot && isRoot) roots_.push_back(object);
    // Only roots carry the survivor mark. Under a parent, the object stays or goes with that
    // parent's root.
    if (!isRoot) object->survivesSceneLoad_ = false;
    RefreshActiveState(object);
}

// ---- creation --------------------------------------------------------------------------------

GameObject* Runtime::NewObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    // The object's own index in objects_, which DeleteTree uses to remove it without a search.
    object->registrySlot_ = objects_.size();
    object->sceneIndex_ = activeScene_;
    // Outside a build the object is live at once, so components wake as they are attached. Inside
    // one it stays dormant and is noted in the innermost build.
    object->live_ = builds_.empty();
    objects_.push_back(std::move(owned));
    roots_.push_back(object);
    if (!builds_.empty()) builds_.back().push_back(object);
    return object;
}

// Builds nest, one list for each. Every call needs a matching EndBuild, which takes the last list
// without checking that there is one.
void Runtime::BeginBuild() {
    builds_.emplace_back();
}

void Runtime::EndBuild() {
    std::vector<GameObject*> created = std::move(builds_.back());
    // Popped before the waking below, so an Awake handler finds no build open: objects it makes
    // are live at once, and a prefab it instantiates is awake when the call returns.
    builds_.pop_back();
    if (!builds_.empty()) {
        // A template instantiated inside another build wakes with the outer build.
        builds_.back().insert(builds_.back().end(), created.begin(), created.end());
        return;
    }
    std::vector<Handle<GameObject>> handles(created.begin(), created.end());
    for (auto& handle : handles) {
        GameObject* o = handle.get();
        // Woken already as part of an earlier tree. If child C was made before its parent R, C
        // climbs to R, Wake(R) wakes both, and R is skipped at its own turn.
        if (!o || o->live_) continue;
        // Wake the topmost dormant object; its subtree wakes with it, in hierarchy order.
        GameObject* top = o;
        while (top->transform.parent() && !top->transform.parent()->gameObject()->live_) {
            top = top->transform.parent()->gameObject();
        }
        Wake(top);
    }
}

// Marks the whole tree live before the first Awake, then activates its objects parents first.
// Children are pushed in reverse so the first is popped first: a root with children A (holding A1)
// and B gives root, A, A1, B.
void Runtime::Wake(GameObject* root) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->live_) continue;
        o->live_ = true;
        order.push_back(o);
        const auto& children = o->transform.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    std::vector<Handle<GameObject>> handles(order.begin(), order.end());
    for (auto& handle : handles) {
        GameObject* o = handle.get();
        // Checked at each object's turn, as an earlier Awake may have switched it off.
        if (o && o->activeInHierarchy_ && !o->destroyPending_) ActivateObject(o);
    }
}

GameObject* Runtime::InstantiatePrefab(const Prefab& prefab, Transform* parent, const glm::vec3* position,
                                       const glm::quat* rotation) {
    BeginBuild();
    GameObject* root = prefab.build ? prefab.build() : nullptr;
    if (root) {
        // Parent, position and rotation are set while the object is dormant, so its Awake already
        // sees them. The parent comes first, since SetParent after the placement could disturb it.
        if (parent) root->transform.SetParent(parent, false);
        if (position) root->transform.SetPosition(*position);
        if (rotation) root->transform.SetRotation(*rotation);
    } else {
        Debug::LogError(fmt::format("[resources] the template \"{}\" built nothing", prefab.path));
    }
    // Taken before EndBuild runs the callbacks. EndBuild is also needed when the template built
    // nothing, or the open build would keep later objects dormant.
    Handle<GameObject> handle(root);
    EndBuild();
    return handle.get();
}

void Runtime::BuildScene(int buildIndex) {
    const SceneManager::Entry* entry = SceneManager::Get(buildIndex);
    // Set before building, because NewObject stamps each object with activeScene_.
    activeScene_ = buildIndex;
    BeginBuild();
    if (entry && entry->build) entry->build();
    EndBuild();
}

void Runtime::RequestSceneLoad(int buildIndex) {
    if (!SceneManager::IsRegistered(buildIndex)) {
        Debug::LogError(
            fmt::format("[scene] cannot load build index {}: no scene is registered there", buildIndex));
        return;
    }
    // One slot only: a second request in the same frame replaces the first.
    pendingScene_ = buildIndex;
}

void Runtime::MarkSurvivor(GameObject* object) {
    // Marks the root, as ApplyPendingSceneLoad looks at roots alone; the whole tree then stays.
    object->transform.root()->gameObject()->survivesSceneLoad_ = true;
}

void Runtime::ApplyPendingSceneLoad() {
    if (!pendingScene_) return;
    const int next = *pendingScene_;
    // Cleared before the scene is built, so a load requested by one of its Awake handlers is kept
    // for the end of the next full frame.
    pendingScene_.reset();
    std::vector<GameObject*> leaving;
    for (GameObject* root : roots_) {
        if (!root->survivesSceneLoad_) leaving.push_back(root);
    }
    // The old scene hears OnDisable and OnDestroy, and is freed, before the new one is built.
    DestroyNow(leaving);
    BuildScene(next);
}

// ---- destruction -----------------------------------------------------------------------------

void Runtime::RequestDestroy(GameObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    if (delay > 0.0f) {
        // Due by the game clock: a delay of 0.5 asked for at time 2.0 falls due at 2.5, and the
        // first DestroyPending at or after that takes it.
        delayedDestroys_.push_back({Handle<GameObject>(object), clock_.timeAsDouble() + delay});
        return;
    }
    // The object is not flagged yet and stays active until the end of the frame. It may be queued
    // twice; DestroyNow skips the repeat.
    destroyQueue_.push_back(object);
}

void Runtime::RequestDestroy(Component* component) {
    if (!component || component->destroyPending_) return;
    // Flagged at once, unlike an object, so a component is queued only once and ActivateComponent
    // refuses it from here on.
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void Runtime::DestroyPending() {
    const double now = clock_.timeAsDouble();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // The object has already gone some other way.
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= now) {
            destroyQueue_.push_back(it->object.get());
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers run below may destroy more; keep going until nothing is left.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Swapped out so that requests made by the handlers go into the emptied queue and are
        // taken by the next round of the loop.
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) DestroyComponentNow(c);
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        DestroyNow(objects);
    }
}

// Clears the plain pointers the runtime keeps to a component, and must run before its memory goes.
// Queue entries are nulled, not erased, because StartPending may be walking them; the readers skip
// nulls. A new list of component pointers needs its line here.
void Runtime::ForgetComponent(Component* c) {
    RemoveFromTickLists(c);
    invokes_.CancelAll(c);
    routines_.StopAll(c);
    for (Component*& queued : startQueue_) {
        if (queued == c) queued = nullptr;
    }
    for (Component*& queued : componentDestroyQueue_) {
        if (queued == c) queued = nullptr;
    }
}

void Runtime::DestroyComponentNow(Component* c) {
    if (!c) return;
    GameObject* object = c->gameObject_;
    if (object->destroyPending_) return;  // goes with its object
    DeactivateComponent(c);
    // A component that never had Awake gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    // After OnDestroy, so an invoke or routine begun in that handler is cancelled too. The erase
    // below frees the component.
    ForgetComponent(c);
    auto& list = object->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& owned) { return owned.get() == c; }),
               list.end());
    object->ForgetLookups();
}

void Runtime::DestroyNow(const std::vector<GameObject*>& roots) {
    // Every object in the trees, parents before children.
    std::vector<GameObject*> order;
    for (GameObject* root : roots) {
        if (!root || root->destroyPending_) continue;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->destroyPending_) continue;
            // Flagged while collecting, so an object reached twice, as a root and as another
            // root's child, is listed once, and RequestDestroy from the handlers below ignores it.
            o->destroyPending_ = true;
            order.push_back(o);
            const auto& children = o->transform.children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back((*it)->gameObject());
        }
    }
    // First every object is disabled, then every component hears OnDestroy, then memory goes.
    for (GameObject* o : order) {
        for (const auto& c : o->components_) routines_.StopAll(c.get());
        // A dormant object never had OnEnable, so there is nothing to undo.
        if (!o->live_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(o->components_[i].get());
    }
    for (GameObject* o : order) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            // The objects listed are all still in memory here, so a handler can reach the others
            // in its tree.
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (GameObject* o : order) {
        for (const auto& c : o->components_) ForgetComponent(c.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) DeleteTree(*it);
}

void Runtime::DeleteTree(GameObject* object) {
    // Children were deleted first (reverse hierarchy order), so only this object is left.
    object->transform.DetachFromParent();
    // A child can remain if the roots named it ahead of its parent: the reverse order then deletes
    // the parent first. It is cut loose here so that it does not point at freed memory.
    for (Transform* child : object->transform.children()) {
        child->parent_ = nullptr;
        child->MarkWorldChanged();
    }
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    for (GameObject*& queued : destroyQueue_) {
        if (queued == object) queued = nullptr;
    }
    const std::size_t slot = object->registrySlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap, which avoids shifting the rest: removing A from [A, B, C]
    // gives [C, B], and C's slot becomes 0. The order of objects_ is therefore not the order of
    // creation.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->registrySlot_ = slot;
    }
    objects_.pop_back();
    // Freed last, when roots_, destroyQueue_ and objects_ no longer mention it.
    owned.reset();
}

}  // namespace ph

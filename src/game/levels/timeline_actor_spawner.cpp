/*
 * Builds a cutscene actor from a template path and points timeline tracks at it. SpawnAndBind sets
 * the order: create the actor, store _animator, run onSpawn, then bind by track name. The delayed
 * hand changes are coroutines started at the spawn, and they hold the actor by handle because it
 * may be destroyed during the wait.
 */
#include "game/levels/timeline_actor_spawner.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "game/levels/disable_ik.h"

namespace ph {

Animator* TimelineActorSpawner::SpawnObjectMethod(const glm::vec3& position, const glm::quat& rotation,
                                                  Transform* parent) {
    const Prefab* prefab = Resources::Load(prefebPath);
    if (!prefab) return nullptr;
    GameObject* actor = Instantiate(*prefab, parent);
    if (!actor) return nullptr;
    actor->transform.localPosition = position;
    actor->transform.localRotation = rotation;
    // Replaces the scale authored in the template; the parent's scale still applies on top.
    if (_isSetToScaleOne) actor->transform.localScale = glm::vec3(1.0f);
    // Both delays count from the spawn, not from each other: with 1 and 3 seconds, the second
    // change comes 3 seconds after the spawn, not 4.
    if (isToDisableIk) StartCoroutine(DisableIk(Handle<GameObject>(actor)));
    if (isToChangeHandPosition) StartCoroutine(ChangeBothHandPositions(Handle<GameObject>(actor)));
    return actor->GetComponent<Animator>();
}

void TimelineActorSpawner::ChangeActor(Animator* hero, std::string_view trackName) {
    PlayableDirector* director = playableDirector.get();
    if (!director || !playableAsset) {
        Debug::LogWarning(
            fmt::format("[levels] \"{}\" has no timeline player or asset to bind its actor to", name()));
        return;
    }
    const std::vector<PlayableBinding> bindings = playableAsset->outputs();
    for (const PlayableBinding& binding : bindings) {
        if (binding.streamName == trackName) director->SetGenericBinding(binding.sourceObject, hero);
    }
    // This pass runs whatever trackName was, so a call made for an item's own track also refreshes
    // the activation tracks.
    if (!haveObjectInHands) return;
    for (const PlayableBinding& binding : bindings) {
        if (binding.streamName == activationTrackName)
            director->SetGenericBinding(binding.sourceObject, _item.get());
    }
}

void TimelineActorSpawner::SpawnAndBind() {
    _animator =
        Handle<Animator>(SpawnObjectMethod(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform()));
    // Must stay between the two steps: hooks that spawn an item need _animator to find a bone, and
    // ChangeActor below reads the _item they set.
    onSpawn.Invoke();
    ChangeActor(_animator.get(), animationTrackName);
}

Routine TimelineActorSpawner::DisableIk(Handle<GameObject> obj) {
    co_await Seconds{timeToDisableIk};
    // The ph:: prefix is needed because plain DisableIk names the coroutine inside this class. The
    // handle is tested after the wait, and a destroyed actor ends in the same warning as a missing
    // component.
    ph::DisableIk* hands = obj ? obj->GetComponent<ph::DisableIk>() : nullptr;
    if (!hands) {
        Debug::LogWarning(fmt::format(
            "[levels] the actor of \"{}\" has no DisableIk component; add one to its template", name()));
        co_return;
    }
    hands->SetRigWeight();
}

Routine TimelineActorSpawner::ChangeBothHandPositions(Handle<GameObject> obj) {
    co_await Seconds{timeChangeHandPosition};
    ph::DisableIk* hands = obj ? obj->GetComponent<ph::DisableIk>() : nullptr;
    if (!hands) {
        Debug::LogWarning(fmt::format(
            "[levels] the actor of \"{}\" has no DisableIk component; add one to its template", name()));
        co_return;
    }
    hands->ChangeLeftHandPosition();
    hands->ChangeRightHandPosition();
}

void TimelineActorSpawner::FireEffect() {
    // Child 0 is taken to be the actor, so an object placed ahead of it under this transform would
    // be searched instead.
    Transform* actor = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    SkinnedMeshRenderer* skin =
        actor ? actor->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>() : nullptr;
    if (!skin) {
        Debug::LogWarning(
            fmt::format("[levels] \"{}\" has no spawned actor with a skinned mesh to fade", name()));
        return;
    }
    TweenMaterialColor(*skin, "_Color", Color::Black(), kFadeSeconds);
}

}  // namespace ph

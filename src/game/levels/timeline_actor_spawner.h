#pragma once
// What both timeline spawners share: at their first frame they create one actor from a template
// path under their own object, and bind it to the timeline's tracks by track name, so the timeline
// animates a freshly made actor. They can also let the actor's hands drop their IK (or move to fixed
// poses) after set delays, hide the held item and fade the actor to black.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/hook_list.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"

namespace ph {

class TimelineActorSpawner : public Component {
public:
    static constexpr float kFadeSeconds = 2.5f;

    std::string animationTrackName = "Animation Track";
    Handle<PlayableDirector> playableDirector;
    std::shared_ptr<const TimelineAsset> playableAsset;
    Handle<Animator> _animator;
    HookList<> onSpawn;
    std::string prefebPath;
    bool _isSetToScaleOne = false;
    Handle<GameObject> _item;
    bool haveObjectInHands = false;
    std::string activationTrackName = "Activation Track";
    bool isToDisableIk = false;
    bool isToChangeHandPosition = false;
    float timeToDisableIk = 0.0f;
    float timeChangeHandPosition = 0.0f;

    GameObject* GetItem() const { return _item.get(); }
    // Fades the spawned actor (the first child of this object) to black over 2.5 s.
    void FireEffect();

protected:
    // The actor at `prefebPath` under `parent`, at this local pose; its Animator (null when it has none).
    Animator* SpawnObjectMethod(const glm::vec3& position, const glm::quat& rotation, Transform* parent);
    // Binds every track named exactly `trackName` to `hero`, and, with haveObjectInHands, every track
    // named activationTrackName to the current item (which may be none yet).
    void ChangeActor(Animator* hero, std::string_view trackName);
    // First frame: spawn the actor, run onSpawn (an item it makes is bound at once), bind the actor.
    void SpawnAndBind();

    Routine DisableIk(Handle<GameObject> obj);
    Routine ChangeBothHandPositions(Handle<GameObject> obj);
};

}  // namespace ph

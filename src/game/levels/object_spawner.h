#pragma once
// Drops an object into the cutscene at its first frame: a copy of the template at this object's
// world position, upright, as its child; optionally handed to physics (gravity) after a delay.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/resources/resources.h"

namespace ph {

class ObjectSpawner : public Component {
public:
    static constexpr CallName kAddRigidBody{"AddRigidBody"};

    Prefab objectToSpawn;
    bool isToAddRigidBody = false;
    float delayTimeToAddRigidBody = 1.0f;
    Handle<GameObject> _spawnedObject;

    const MethodTable& Methods() const override;
    void Start() override;

    void SpawnObject();
    void AddRigidBody();
};

}  // namespace ph

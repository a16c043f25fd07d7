/*
 * Start calls SpawnObject, which is also registered by name and makes a new copy on each call.
 * _spawnedObject keeps just the newest copy, and the delayed AddRigidBody reads that handle when
 * it runs.
 */
#include "game/levels/object_spawner.h"

#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"

namespace ph {

const MethodTable& ObjectSpawner::Methods() const {
    static const MethodTable table = MethodTable::Of<ObjectSpawner>()
                                         .Add(kAddRigidBody, &ObjectSpawner::AddRigidBody)
                                         .Add("SpawnObject", &ObjectSpawner::SpawnObject);
    return table;
}

void ObjectSpawner::Start() {
    SpawnObject();
}

void ObjectSpawner::SpawnObject() {
    GameObject* copy =
        Instantiate(objectToSpawn, transform()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform());
    _spawnedObject = Handle<GameObject>(copy);
    // Until the delay ends the copy has no Rigidbody from this class.
    if (isToAddRigidBody) Invoke(kAddRigidBody, delayTimeToAddRigidBody);
}

void ObjectSpawner::AddRigidBody() {
    // The copy may have gone with the cutscene before the delay ran out.
    if (GameObject* copy = _spawnedObject.get()) copy->AddComponent<Rigidbody>();
}

}  // namespace ph

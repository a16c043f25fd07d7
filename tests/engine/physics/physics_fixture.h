#pragma once
// A runtime with a 3D physics world in its Physics slot, a component that writes every trigger and
// mouse callback into the test journal, and builders for the usual test bodies.
#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/time.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {

// Notes "<object>.Enter(<other>)" and the like; the frame of the last callback is kept for tests
// that care when it came.
class CallbackLog : public Component {
public:
    explicit CallbackLog(Journal* journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter(" + other.gameObject()->name + ")"); }
    void OnTriggerExit(Collider& other) override {
        Note("Exit(" + other.gameObject()->name + (other.gameObject()->isDestroyed() ? ", destroyed)" : ")"));
    }
    void OnMouseDown() override { Note("Down"); }
    void OnMouseDrag() override { Note("Drag"); }
    void OnMouseUp() override { Note("Up"); }
    void Update() override { Note("Update"); }

    void Note(const std::string& what) {
        if (!quietUpdates || what != "Update") journal_->push_back(gameObject()->name + "." + what);
    }
    bool quietUpdates = true;

private:
    Journal* journal_;
};

class PhysicsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        world = std::make_unique<PhysicsWorld>();
        runtime->AddSystem(FrameSlot::Physics, world.get());
    }
    void TearDown() override {
        runtime.reset();  // objects leave the world before it goes
        world.reset();
    }

    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->transform.localPosition = position;
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        object->AddComponent<CallbackLog>(&journal);
        return object;
    }

    GameObject* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->transform.localPosition = position;
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        object->AddComponent<CallbackLog>(&journal);
        return object;
    }

    std::unique_ptr<PhysicsWorld> world;
};

}  // namespace ph::testing

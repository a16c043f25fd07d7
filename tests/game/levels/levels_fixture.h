#pragma once
// A runtime with the animation pass and a physics world, and a humanoid actor template for the
// spawner tests: "Actor" with an Animator whose hands, spine and head are mapped bones, a skinned
// body, an IK rig and the DisableIk hand switch.
#include <memory>
#include <string>

#include "engine/animation/animation_fixture.h"
#include "engine/animation/rig.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/levels/disable_ik.h"
#include "game/state/user_prefs.h"

namespace ph::testing {

class LevelsTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        physics = std::make_unique<PhysicsWorld>();
        runtime->AddSystem(FrameSlot::Physics, physics.get());
    }
    void TearDown() override {
        runtime->RemoveSystem(physics.get());
        AnimationTest::TearDown();
        physics.reset();
    }

    std::unique_ptr<PhysicsWorld> physics;
};

// Names the bones so tests can tell which one an item went to.
inline GameObject* BuildActor(const std::string& name = "Actor") {
    GameObject* root = GameObject::Create(name);
    auto* animator = root->AddComponent<Animator>();
    GameObject* hips = GameObject::Create("Hips", &root->transform);
    GameObject* spine = GameObject::Create("Spine", &hips->transform);
    GameObject* head = GameObject::Create("Head", &spine->transform);
    GameObject* left = GameObject::Create("LeftHand", &spine->transform);
    GameObject* right = GameObject::Create("RightHand", &spine->transform);
    animator->SetHumanBone(HumanBodyBones::Hips, &hips->transform);
    animator->SetHumanBone(HumanBodyBones::Spine, &spine->transform);
    animator->SetHumanBone(HumanBodyBones::Head, &head->transform);
    animator->SetHumanBone(HumanBodyBones::LeftHand, &left->transform);
    animator->SetHumanBone(HumanBodyBones::RightHand, &right->transform);
    GameObject* body = GameObject::Create("Body", &hips->transform);
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = Mesh::Primitive(PrimitiveType::Capsule);
    skin->SetSharedMaterial(Material::Create("Lit", Color::Hex("#D9A066")));
    auto* rig = root->AddComponent<Rig>();
    auto* hands = root->AddComponent<DisableIk>();
    hands->_rig = Handle<Rig>(rig);
    hands->leftHand = &left->transform;
    hands->rightHand = &right->transform;
    return root;
}

// An item template: a named object, optionally animated.
inline Prefab ItemTemplate(const std::string& name, bool animated = false) {
    return Prefab{"Items/" + name, [name, animated] {
                      GameObject* item = GameObject::Create(name);
                      if (animated) item->AddComponent<Animator>();
                      return item;
                  }};
}

inline const std::string& ParentName(GameObject* object) {
    static const std::string none = "<root>";
    Transform* parent = object ? object->transform.parent() : nullptr;
    return parent ? parent->gameObject()->name : none;
}

}  // namespace ph::testing

#pragma once
// The demo's cat: an orange tabby made of primitives, sitting and facing -Z (towards the camera).
#include <string>

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

GameObject* BuildDemoCat(const std::string& name, Transform* parent);

}  // namespace ph::content

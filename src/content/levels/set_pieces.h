#pragma once
// Furniture several levels stand in the room: toy-like and a little oversized, built of primitives
// with their origin on the floor under their middle, front facing -Z (towards the camera).
#include "engine/render/color.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

// A table `width` x `depth` with its top at `height`.
GameObject* BuildTable(float width = 1.1f, float depth = 0.7f, float height = 0.72f,
                       Color wood = Color::Hex("#C98A55"));
// A chair whose seat is at `seat` metres; its back is at +Z.
GameObject* BuildChair(float seat = 0.46f, Color wood = Color::Hex("#B5773F"));
// A low stool or footstool.
GameObject* BuildStool(float height = 0.4f, Color top = Color::Hex("#E58A63"));

}  // namespace ph::content

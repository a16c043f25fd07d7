#pragma once
// A family member: a toy figure of capsules and spheres on the shared humanoid skeleton. What tells
// members apart at a glance is written in their HumanLook: height, build, head size, hair, clothes.
//
// Layout below the root (facing +Z, feet at y = 0):
//   <root>            Animator (human controller, avatar), DisableIk, blob shadow
//     Rig             IK rig with one two-bone chain per arm, aimed at LeftHandTarget/RightHandTarget
//                     (children of Chest); weight 0 so clips own the arms until a cutscene raises it
//     Armature        scaled to the member's height, so cutscenes may reset the root's scale
//       Body          the mover: clips shift and turn it (sitting, hopping, falling)
//         Hips/Spine/Chest/Neck/Head, Chest/<Side>Shoulder/<Side>UpperArm/<Side>LowerArm/<Side>Hand,
//         Hips/<Side>UpperLeg/<Side>LowerLeg/<Side>Foot, Head/LeftEye, Head/RightEye
#include <string>

#include "engine/render/color.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

class Skeleton;

enum class HairStyle { Short, Spiky, Ponytail, Bun, Curly, Pigtails, Bald };

struct HumanLook {
    float height = 1.0f;    // 1 is a tall adult, about 1.8 m
    float build = 1.0f;     // girth of the body and limbs
    float headSize = 1.0f;  // children have big heads
    float stoop = 0.0f;     // 0 upright .. 1 a grandparent's bent back
    Color skin = Color::Hex("#F2C7A5");
    Color hair = Color::Hex("#5A3A22");
    HairStyle hairStyle = HairStyle::Short;
    Color top = Color::Hex("#4F86C6");     // shirt, sweater, dress
    Color bottom = Color::Hex("#3B4A6B");  // trousers, shorts, skirt
    Color shoes = Color::Hex("#4A3426");
    Color accent = Color::Hex("#FFF4E0");  // collar, buttons, apron
    bool skirt = false;                    // a skirt or dress instead of trousers
    bool longSkirt = false;                // down to the ankles
    bool shorts = false;                   // bare lower legs
    bool shortSleeves = false;
    bool glasses = false;
    bool beard = false;
    bool moustache = false;
    bool apron = false;
};

// The skeleton every family member shares.
const Skeleton& HumanSkeleton();

// A new family member named `name`, with the human animation controller.
GameObject* BuildHuman(const std::string& name, const HumanLook& look, Transform* parent = nullptr);

// Puts both hands on the rig's targets in front of the chest (a two-handed carry), until the
// cutscene's DisableIk drops the rig again. Cutscenes call it from a spawner's onSpawn.
void HoldWithBothHands(GameObject* member);

// Where a hand's palm is below the hand bone, in the hand's own space: the grip point for held items.
inline constexpr float kHandGripDown = 0.06f;

}  // namespace ph::content

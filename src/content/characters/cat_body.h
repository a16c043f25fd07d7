#pragma once
// The pet: a sitting cat of primitives on a humanoid-mapped skeleton, so the cutscene code that hands
// a mug to a person's right hand hands it to the cat's right front paw just the same.
//
// Layout below the root (facing +Z, paws on y = 0, about 0.7 m to the ear tips):
//   <root>              Animator (cat controller, avatar), CatLook, blob shadow
//     Armature          the mover: clips hop it, spin it, tip it over, puff it up
//       Hips            rear of the body                        (Hips)
//         Spine/Chest   middle and front of the body            (Spine, Chest)
//           Neck/Head   round head: ears, eyes, muzzle, mouth   (Neck, Head, LeftEye, RightEye, Jaw)
//             EarL, EarR, EyeL, EyeR, Mouth, HatSlot, GlassesSlot, HairSlot
//           FrontLegL/FrontShinL/FrontPawL  (LeftUpperArm, LeftLowerArm, LeftHand), and R
//         HindLegL/HindShinL/HindPawL       (LeftUpperLeg, LeftLowerLeg, LeftFoot), and R
//         Tail1/Tail2/Tail3/Tail4
#include <string>

#include "content/characters/cat_skin.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

class Skeleton;

const Skeleton& CatSkeleton();

// A new cat wearing `skin`, with the cat animation controller.
GameObject* BuildCat(const std::string& name, const CatSkin& skin, Transform* parent = nullptr);

}  // namespace ph::content

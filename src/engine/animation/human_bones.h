#pragma once
// The humanoid skeleton vocabulary. A character template names which of its bones play which
// humanoid role, either one by one on its Animator (SetHumanBone) or through an Avatar that maps
// each role to a path below the character's root.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace ph {

enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    LastBone,
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

const char* HumanBoneName(HumanBodyBones bone);

// Humanoid role -> path below the character root ("Hips/Spine/Chest/Neck/Head").
class Avatar {
public:
    void SetBonePath(HumanBodyBones bone, std::string path);
    // The path of the role, empty when the avatar does not map it.
    const std::string& BonePath(HumanBodyBones bone) const;
    bool isHuman() const;

private:
    std::array<std::string, kHumanBoneCount> paths_;
};

}  // namespace ph

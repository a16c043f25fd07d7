/*
 * Gives each humanoid role its name and stores the bone path an avatar assigns to it, using the
 * enum value as array index. Out-of-range roles are tolerated throughout.
 */
#include "engine/animation/human_bones.h"

namespace ph {

const char* HumanBoneName(HumanBodyBones bone) {
    static constexpr const char* kNames[] = {
        "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg",
        "LeftFoot",      "RightFoot",    "Spine",         "Chest",         "UpperChest",
        "Neck",          "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm",
        "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",
        "LeftToes",      "RightToes",    "LeftEye",       "RightEye",      "Jaw",
    };
    // Checks only the count; the order of the names must be kept in step with the enum by hand.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kHumanBoneCount, "one name per humanoid bone");
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : "LastBone";
}

void Avatar::SetBonePath(HumanBodyBones bone, std::string path) {
    const int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return;
    paths_[static_cast<std::size_t>(i)] = std::move(path);
}

const std::string& Avatar::BonePath(HumanBodyBones bone) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? paths_[static_cast<std::size_t>(i)] : none;
}

// One mapped role is enough; no minimum set of bones is required.
bool Avatar::isHuman() const {
    for (const std::string& p : paths_) {
        if (!p.empty()) return true;
    }
    return false;
}

}  // namespace ph

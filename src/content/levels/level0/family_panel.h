#pragma once
// The two panels of the family selection level: the cat-type card with its confirm button, and the
// family panel (one card per family showing its members, and the pet's name field).
#include "engine/render/color.h"

namespace ph {
class FamilySelectionLevel;
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

// What the empty name field says, and the grey it says it in: a hint, never taken for a typed name.
inline constexpr const char* kNameHint = "Tap here to type a name";
inline const Color kHintGrey = Color::Hex("#9C8F86");

GameObject* BuildCatTypePanel(Transform* canvas, FamilySelectionLevel* level);
GameObject* BuildFamilyPanel(Transform* canvas, FamilySelectionLevel* level);

// A little standing figure of a family member, as the family cards show them; `family` 0 or 1.
GameObject* BuildMemberPortrait(Transform* parent, int family, const char* member, float height);

}  // namespace ph::content

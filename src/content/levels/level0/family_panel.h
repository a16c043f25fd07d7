#pragma once
// The two panels of the family selection level: the cat-type card with its confirm button, and the
// family panel (one card per family showing its members, and the pet's name field).
namespace ph {
class FamilySelectionLevel;
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

GameObject* BuildCatTypePanel(Transform* canvas, FamilySelectionLevel* level);
GameObject* BuildFamilyPanel(Transform* canvas, FamilySelectionLevel* level);

// A little standing figure of a family member, as the family cards show them; `family` 0 or 1.
GameObject* BuildMemberPortrait(Transform* parent, int family, const char* member, float height);

}  // namespace ph::content

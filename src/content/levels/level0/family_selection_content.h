#pragma once
// The first level of a new game, "Levels/Level0": a kitten arrives, the player meets it (the
// cat-type panel), a second cutscene asks who will take it home, the family panel lets the player
// pick one of the two families and name the pet, and the chosen family celebrates.
//
// Templates: "Levels/Level0", "Levels/Level0/SecondCutScene", "Levels/Level0/Family1Celebration",
// "Levels/Level0/Family2Celebration".
namespace ph::content {

void RegisterFamilySelectionLevel();

inline constexpr int kPetNameLimit = 16;  // code points; one line on the status panel

}  // namespace ph::content

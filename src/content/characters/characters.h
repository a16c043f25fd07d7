#pragma once
// The characters of the game, registered by resource path:
//   "CutscenesData/family1/<Member>", "CutscenesData/family2/<Member>"   (Father, Mother, Kid, Grandma)
//   "Characters/Cat"          the pet, wearing the skin the player chose (saved currentPlayer)
//   "Skins/<Accessory>"       the hats, caps, glasses and hair the skins put on
//   "Animators/Cat", "Animators/Human"   the two state machines, as data assets
// and makes the IK rig's weight animatable as "Rig.weight".
namespace ph::content {

void RegisterCharacters();

inline constexpr const char* kCatPath = "Characters/Cat";
inline constexpr const char* kCatControllerPath = "Animators/Cat";
inline constexpr const char* kHumanControllerPath = "Animators/Human";

}  // namespace ph::content

#pragma once
// The game's own icons: the paw, the halo of the polite choice and the horns of the angry one, the
// fish of the food bowl and the coin.
namespace ph::content {

// Registers them by name ("Paw", "Halo", "Horns", "Fish", "Coin") unless they are registered already.
void RegisterGameIcons();

}  // namespace ph::content

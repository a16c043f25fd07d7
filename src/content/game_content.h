#pragma once
// Everything the game is made of: sounds, sprites, level templates and the two scenes. The app calls
// this once, before the start scene boots.
namespace ph {

void RegisterGameContent();

}  // namespace ph

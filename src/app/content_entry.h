#pragma once
// The one place that decides which content the app boots: scenes, templates, menus and sounds.
namespace ph {

// The game.
void RegisterContent();
// The renderer and UI showcase (--demo): one small scene, for checking the engine and the
// automation driver without the game's flow.
void RegisterDemo();

}  // namespace ph

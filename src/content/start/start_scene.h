#pragma once
// The start scene (build index 0), loaded once per run: the game-wide flags, the sound manager, the
// ad facade and reward router, the analytics adapter, and the scene and menu controller with the
// loading screen and the "NoVideo" panel. Everything here survives every scene load.
namespace ph::content {

void BuildStartScene();

}  // namespace ph::content

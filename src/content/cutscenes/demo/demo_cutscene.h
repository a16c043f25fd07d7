#pragma once
// A ten-second birthday scene that shows every piece a level's cutscene is made of, working together:
// Mother carries the cake in with both hands (a family-relative timeline actor with IK that lets go),
// the cake moves from her hands to the table (activation tracks), Father and the Kid join in
// (one spawner with a list of items on hand and head bones, one with a glass), the candle puffs
// smoke and Father is left sooty (the fade to black), rain starts outside, and the cat (spawned as
// the player character) reacts: happy, angry, then magical.
//
// "Cutscenes/Demo" is the cutscene alone; build index 5 ("CutsceneDemo") puts it in a small room with
// a window, lights, a camera and weather, for looking at it.
namespace ph {
class GameObject;
}

namespace ph::content {

inline constexpr const char* kDemoCutscenePath = "Cutscenes/Demo";
inline constexpr int kDemoCutsceneScene = 5;
inline constexpr float kDemoCutsceneLength = 10.0f;

// Registers the template and the scene. Needs RegisterCharacters and RegisterProps.
void RegisterDemoCutscene();
GameObject* BuildDemoCutscene();
// The room, camera, lights and weather, with the cutscene in it.
void BuildDemoCutsceneScene();

}  // namespace ph::content

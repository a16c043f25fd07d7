#pragma once
// The thirteen choice levels of the level list (1 to 13): each is one situation of the pet's life
// in the family's home, written as a starting cutscene and three reaction cutscenes.
#include <string>
#include <vector>

#include "content/levels/choice_level_builder.h"
#include "game/audio_env/environment_color_manager.h"

namespace ph::content {

struct ChoiceLevelScript {
    std::string name;  // the situation, as docs and tests name it ("Breakfast")
    ChoiceLevelTemplate level;
    // The room's wall colour for this level (and the floor texture's offset).
    TextureAndColorData look;
};

inline constexpr int kChoiceLevelCount = 13;

// Level `index` (1 to 13); any other index gets level 1.
const ChoiceLevelScript& ChoiceLevel(int index);

// Registers "Levels/Level1" .. "Levels/Level13" with their reaction cutscenes, in place of
// whatever held those paths before.
void RegisterChoiceLevels();

// The environment look of every entry of the level list (0 the family selection, then 1 to 13).
std::vector<TextureAndColorData> LevelLooks();

// Tints the room for the current level: an environment colour manager over the room's shared wall
// and floor materials, put on `holder` (a level's starting cutscene). Without a room it does nothing.
void AddRoomLook(GameObject* holder);

}  // namespace ph::content

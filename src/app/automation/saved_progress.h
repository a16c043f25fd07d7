#pragma once
// Reads values back from the saved progress file as it is on disk (not from the game's memory), so
// an expectation on a saved value also proves that the save reached the file.
#include <string>
#include <string_view>

namespace ph {

// The saved progress file the game writes in the persistent data folder.
std::string SavedProgressPath();

// True when the file holds `key` with a value equal to `expected` (numbers compare as numbers,
// flags accept True/False in any case). Otherwise false, with what was found in `why`.
bool SavedValueEquals(std::string_view key, std::string_view expected, std::string& why);

}  // namespace ph

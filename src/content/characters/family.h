#pragma once
// The two families the player can choose between. Both have the same members under the same names,
// so a cutscene that asks for "Mother" gets the mother of whichever family was chosen.
#include <array>
#include <string>
#include <string_view>

#include "content/characters/human_body.h"

namespace ph::content {

inline constexpr std::array<std::string_view, 4> kFamilyMembers = {"Father", "Mother", "Kid", "Grandma"};
inline constexpr std::array<std::string_view, 2> kFamilyPaths = {"CutscenesData/family1",
                                                                 "CutscenesData/family2"};

// The look of a member of family 0 or 1; a name outside kFamilyMembers gets the father's.
HumanLook FamilyLook(int family, std::string_view member);

// Registers every member of both families as "<family path>/<member>".
void RegisterFamilies();

}  // namespace ph::content

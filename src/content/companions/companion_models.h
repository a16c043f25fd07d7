#pragma once
// The eight companions, toy critters of primitives about 25 cm tall that sit beside the pet:
// a puppy, a bunny, a duckling, a hamster, a parrot, a turtle, a fox and a hedgehog. Each is a
// template "Companions/<Name>", with a portrait "Companions/<Name>Portrait" for its card, and the
// companions' and maps' data assets.
#include <array>
#include <memory>
#include <string>

namespace ph {
struct MapData;
struct MonsterData;
}  // namespace ph

namespace ph::content {

inline constexpr int kCompanionCount = 8;
const std::array<const char*, kCompanionCount>& CompanionNames();
// "Companions/<Name>" of companion `index`, or "" outside the list.
std::string CompanionPath(int index);

// The data the unlock menu and the cards read, made on first use and shared.
std::shared_ptr<const MonsterData> CompanionData();
std::shared_ptr<const MapData> MapCards();

// Registers the templates and the portrait makers.
void RegisterCompanions();

}  // namespace ph::content

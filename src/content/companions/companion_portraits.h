#pragma once
// The card pictures of the companions (a face each, about 256 pixels square) and of the maps (a
// little scene each: the cosy home, the garden, the seaside).
#include <memory>
#include <string>

namespace ph {
struct Sprite;
}

namespace ph::content {

std::shared_ptr<Sprite> CompanionPortrait(int companion);

inline constexpr int kMapCount = 3;
std::shared_ptr<Sprite> MapPicture(int map);
std::string MapName(int map);

}  // namespace ph::content

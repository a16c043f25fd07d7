#pragma once
// The skin shop's data: one record per skin of the characters' skin list, with a portrait of the
// cat's face in that skin (fur, pattern, eyes and what it wears) as the card picture.
#include <memory>

namespace ph {
struct PlayerData;
struct Sprite;
}  // namespace ph

namespace ph::content {

struct CatSkin;

// The portrait of a skin, made on first use (about 256 pixels square).
std::shared_ptr<Sprite> SkinPortrait(const CatSkin& skin);
// The shop's data: every skin of the characters' list with its portrait ("Shop/Skin<i>"), made
// the first time a shop is built and shared by every shop after it.
std::shared_ptr<const PlayerData> SkinShopData();

}  // namespace ph::content

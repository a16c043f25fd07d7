#pragma once
// Sprites of the game's own that the built-in set lacks: the sitting cat silhouette of the title
// screen ("CatSilhouette", a white mask that Image.color tints).
namespace ph::content {

void RegisterPetSprites();

// The silhouette's texture size on a screen of this many pixels: the smallest power of two at
// least as large as the cat is shown there, from kSmallestSilhouette to kLargestSilhouette (the
// largest while the screen's size is not known).
inline constexpr int kSmallestSilhouette = 64;
inline constexpr int kLargestSilhouette = 512;
int SilhouetteSize(int screenWidth, int screenHeight);

}  // namespace ph::content

#pragma once
// Sprites of the game's own that the built-in set lacks: the sitting cat silhouette of the title
// screen ("CatSilhouette", a white mask that Image.color tints).
namespace ph::content {

void RegisterPetSprites();

}  // namespace ph::content

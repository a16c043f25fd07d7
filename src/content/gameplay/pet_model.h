#pragma once
// The pet, built from primitives: a round head with cone ears and big eyes, a stretched body, four
// short legs and a tail of a few segments. Orange tabby unless told otherwise.
#include <string>

#include "engine/render/color.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

struct PetLook {
    Color fur = Color::Hex("#F0A04B");
    Color stripes = Color::Hex("#C8692A");
    Color belly = Color::Hex("#FFE7C7");
    float stripeAmount = 0.55f;
};

// A sitting cat about 0.55 m tall, facing -Z (towards a camera that looks along +Z), feet at y = 0.
GameObject* BuildSittingCat(const std::string& name, Transform* parent = nullptr, const PetLook& look = {});

}  // namespace ph::content

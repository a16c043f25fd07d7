#pragma once
// The building blocks of characters and props: one primitive with a colour, placed under a parent.
// Everything the player sees of a character is made of these, so they share one look: soft, matte
// toy plastic with a light rim.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

struct Placement {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 euler{0.0f};  // degrees
};

// The primitive cut as finely as a part of this size (in metres, as built) needs on a 1080x1920
// screen: every curved part of a character, a prop or the room is cut by this one rule.
std::shared_ptr<Mesh> MeshForSize(PrimitiveType type, glm::vec3 size);

// A primitive with its own "Lit" material (so a skin or a fade can recolour it alone).
GameObject* Shape(PrimitiveType type, std::string name, Transform* parent, const Placement& at, Color color);
// The same, drawn by a SkinnedMeshRenderer: the parts that make up a character's body, which
// effects such as the fade to black look for.
GameObject* SkinShape(PrimitiveType type, std::string name, Transform* parent, const Placement& at,
                      Color color);
// An empty object (a bone, a slot, a group) at a local position.
GameObject* Node(std::string name, Transform* parent, glm::vec3 position = glm::vec3(0.0f));

// A thin ring in the node's XY plane (facing +Z) of `segments` short capsules: spectacle rims, hoops.
// The torus primitive is too fat for these.
GameObject* Ring(std::string name, Transform* parent, glm::vec3 centre, float radius, float thickness,
                 Color color, int segments = 12);

// The shape's own material.
Material& MaterialOf(GameObject* shape);
// Matte: no gloss, a faint rim (cloth, fur, paper).
GameObject* Matte(GameObject* shape);
// Shiny: ceramic, glass, metal.
GameObject* Shiny(GameObject* shape, float gloss = 0.6f);
// Lit from within a little (a phone screen, a candle flame, eye highlights).
GameObject* Glow(GameObject* shape, float emission = 0.6f);
// Drops a soft round shadow on the floor under the shape.
GameObject* CastsShadow(GameObject* shape);

}  // namespace ph::content

#include "content/characters/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ph::content {
namespace {

std::shared_ptr<Mesh> MeshFor(PrimitiveType type, const Transform* parent, const Placement& at) {
    return MeshForSize(type, at.scale * (parent ? parent->lossyScale() : glm::vec3(1.0f)));
}

template <class Renderer>
GameObject* Make(PrimitiveType type, std::string name, Transform* parent, const Placement& at, Color color) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* renderer = object->AddComponent<Renderer>();
    renderer->mesh = MeshFor(type, parent, at);
    auto material = Material::Create("Lit", color);
    material->SetFloat("_Rim", 0.3f);
    material->SetFloat("_Gloss", 0.15f);
    renderer->SetSharedMaterial(material);
    // Each part owns its material from the start, so recolouring one never reaches another.
    renderer->material();
    object->transform.localPosition = at.position;
    object->transform.localScale = at.scale;
    object->transform.SetLocalEulerAngles(at.euler);
    return object;
}

}  // namespace

// As fine as the part's size needs: the widest side, in metres, as built (a 10 cm eye is cut far
// more coarsely than a 40 cm body, and looks the same on a 1080x1920 screen). A very flat part (a
// patch of fur, a lens) shows its outline only where it meets what it lies on: a level lower.
// A flattened sphere (an eye, a nose, a patch of fur) is cut with its poles on its thin axis
// instead, which gives its face-on outline many more sides for the same triangles.
std::shared_ptr<Mesh> MeshForSize(PrimitiveType type, glm::vec3 size) {
    size = glm::abs(size);
    const float widest = std::max({size.x, size.y, size.z});
    const float thinnest = std::min({size.x, size.y, size.z});
    int level = widest >= 0.8f ? 4 : widest >= 0.25f ? 3 : widest >= 0.085f ? 2 : widest >= 0.04f ? 1 : 0;
    if (thinnest < 0.25f * widest && level > 0) --level;  // a decal: its outline lies on what it covers
    if (type == PrimitiveType::Sphere && thinnest < 0.6f * widest) {
        const int axis = size.x == thinnest ? 0 : size.y == thinnest ? 1 : 2;
        return Mesh::FlatSphere(static_cast<MeshDetail>(level), axis);
    }
    return Mesh::Primitive(type, static_cast<MeshDetail>(level));
}

GameObject* Shape(PrimitiveType type, std::string name, Transform* parent, const Placement& at, Color color) {
    return Make<MeshRenderer>(type, std::move(name), parent, at, color);
}

GameObject* SkinShape(PrimitiveType type, std::string name, Transform* parent, const Placement& at,
                      Color color) {
    return Make<SkinnedMeshRenderer>(type, std::move(name), parent, at, color);
}

GameObject* Node(std::string name, Transform* parent, glm::vec3 position) {
    GameObject* node = GameObject::Create(std::move(name), parent);
    node->transform.localPosition = position;
    return node;
}

GameObject* Ring(std::string name, Transform* parent, glm::vec3 centre, float radius, float thickness,
                 Color color, int segments) {
    GameObject* ring = Node(std::move(name), parent, centre);
    const float step = 6.2831853f / static_cast<float>(segments);
    // Each piece a little longer than its arc, so the joints close.
    const float length = radius * step * 1.15f;
    for (int i = 0; i < segments; ++i) {
        const float a = step * static_cast<float>(i);
        Shiny(Shape(PrimitiveType::Capsule, "Rim", &ring->transform,
                    {{std::cos(a) * radius, std::sin(a) * radius, 0},
                     {thickness, length * 0.5f, thickness},
                     {0, 0, glm::degrees(a)}},
                    color),
              0.5f);
    }
    return ring;
}

Material& MaterialOf(GameObject* shape) {
    return shape->GetComponent<MeshRenderer>()->material();
}

GameObject* Matte(GameObject* shape) {
    Material& m = MaterialOf(shape);
    m.SetFloat("_Gloss", 0.0f);
    m.SetFloat("_Rim", 0.25f);
    return shape;
}

GameObject* Shiny(GameObject* shape, float gloss) {
    Material& m = MaterialOf(shape);
    m.SetFloat("_Gloss", gloss);
    m.SetFloat("_Rim", 0.45f);
    return shape;
}

GameObject* Glow(GameObject* shape, float emission) {
    MaterialOf(shape).SetFloat("_Emission", emission);
    return shape;
}

GameObject* CastsShadow(GameObject* shape) {
    shape->GetComponent<MeshRenderer>()->castBlobShadow = true;
    return shape;
}

}  // namespace ph::content

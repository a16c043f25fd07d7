/*
 * Builds simple wooden furniture from primitive shapes for the cutscenes. Each builder makes a
 * parent object with its parts as children, standing on y 0 around its own origin, and returns it
 * for the caller to place.
 */
#include "content/levels/set_pieces.h"

#include <cmath>

#include "content/characters/shapes.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh.h"

namespace ph::content {

using T = PrimitiveType;

GameObject* BuildTable(float width, float depth, float height, Color wood) {
    GameObject* table = GameObject::Create("Table");
    Transform* t = &table->transform;
    // The slab is centred half its thickness down, so its upper face is exactly at the given
    // height: 0.6 gives 0.54 to 0.6.
    CastsShadow(Matte(Shape(T::Cube, "Top", t, {{0, height - 0.03f, 0}, {width, 0.06f, depth}}, wood)));
    const Color leg = Color::Lerp(wood, Color::Black(), 0.15f);
    for (int x : {-1, 1}) {
        for (int z : {-1, 1}) {
            // A cylinder is two units tall, so half the leg length serves as both centre and
            // scale; a 0.6 table gets legs from 0 to 0.54.
            Matte(Shape(T::Cylinder, "Leg", t,
                        {{x * (width * 0.5f - 0.07f), (height - 0.06f) * 0.5f, z * (depth * 0.5f - 0.07f)},
                         {0.06f, (height - 0.06f) * 0.5f, 0.06f}},
                        leg));
        }
    }
    return table;
}

GameObject* BuildChair(float seat, Color wood) {
    GameObject* chair = GameObject::Create("Chair");
    Transform* t = &chair->transform;
    // Here the height is the middle of the seat slab; the cushion's top ends 0.06 above it.
    CastsShadow(Matte(Shape(T::Cube, "Seat", t, {{0, seat, 0}, {0.46f, 0.05f, 0.44f}}, wood)));
    // The back is on the +Z side, so an unturned chair faces -Z.
    Matte(Shape(T::Cube, "Back", t, {{0, seat + 0.32f, 0.2f}, {0.46f, 0.5f, 0.05f}}, wood));
    Matte(Shape(T::Cube, "Cushion", t, {{0, seat + 0.04f, -0.01f}, {0.4f, 0.04f, 0.38f}},
                Color::Hex("#E9897E")));
    for (int x : {-1, 1}) {
        for (int z : {-1, 1}) {
            Matte(Shape(T::Cylinder, "Leg", t,
                        {{x * 0.19f, seat * 0.5f, z * 0.18f}, {0.045f, seat * 0.5f, 0.045f}},
                        Color::Lerp(wood, Color::Black(), 0.15f)));
        }
    }
    return chair;
}

GameObject* BuildStool(float height, Color top) {
    GameObject* stool = GameObject::Create("Stool");
    Transform* t = &stool->transform;
    CastsShadow(Matte(Shape(T::Cylinder, "Top", t, {{0, height - 0.04f, 0}, {0.42f, 0.04f, 0.42f}}, top)));
    for (int i = 0; i < 3; ++i) {
        // Three legs at 0, 120 and 240 degrees, 0.14 out from the centre and so under the 0.21
        // radius top.
        const float a = 6.2831853f * static_cast<float>(i) / 3.0f;
        Matte(Shape(T::Cylinder, "Leg", t,
                    {{std::sin(a) * 0.14f, (height - 0.08f) * 0.5f, std::cos(a) * 0.14f},
                     {0.04f, (height - 0.08f) * 0.5f, 0.04f}},
                    Color::Hex("#B5773F")));
    }
    return stool;
}

}  // namespace ph::content

/*
 * Sets the scene's ambient and sky colours, then creates the camera, two lights and the room as
 * separate objects. Each piece of furniture is an unscaled node with primitives in local
 * coordinates below it, so one position moves the whole piece. Depths are tuned against the back
 * wall's face at z = 2.5, with smaller z nearer the camera. The window is built before the rest to
 * keep the drawing batches whole, and the walls and floor take shared materials that a tint can
 * reach.
 */
#include "content/gameplay/room.h"

#include "content/characters/shapes.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace ph::content {
namespace {

// The parent's scale has to be final before this is called, because a sphere's mesh is picked from
// the size it will have in the world. Scaling the parent afterwards would keep the mesh cut for
// the old size.
GameObject* Box(const char* name, Transform* parent, glm::vec3 position, glm::vec3 scale, Color color,
                PrimitiveType type = PrimitiveType::Cube, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* part = CreatePrimitive(type, name, parent, color);
    // Balls and blobs are cut for their size as a character's parts are; the other shapes keep the
    // full cut (the rug's whole outline lies open on the floor).
    if (type == PrimitiveType::Sphere)
        part->GetComponent<MeshRenderer>()->mesh = MeshForSize(type, scale * parent->lossyScale());
    part->transform.localPosition = position;
    part->transform.localScale = scale;
    part->transform.SetLocalEulerAngles(euler);
    return part;
}

// Renders with a material that other parts share, so a level tint reaches all of them at once.
GameObject* Shared(GameObject* part, const std::shared_ptr<Material>& material) {
    // This takes the place of the material that came with the part, so the colour passed to Box no
    // longer counts. That is why the callers pass plain white.
    part->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return part;
}

void BuildWindow(Transform* room) {
    GameObject* window = GameObject::Create("Window", room);
    // No hole is cut in the wall. The node sits 0.03 in front of the wall's face at z = 2.5, and
    // the sky, 0.02 further back, ends up at 2.49. Pushing either back by more than 0.01 would
    // hide the sky behind the wall.
    window->transform.localPosition = {0.45f, 1.75f, 2.47f};
    Transform* w = &window->transform;
    GameObject* sky = Box("Sky", w, {0, 0, 0.02f}, {1.3f, 1.0f, 1.0f}, Color::White(), PrimitiveType::Quad);
    auto skyMaterial = Material::Create("Sky");
    // The same two colours BuildRoom gives to RenderSettings; change them together so the painted
    // sky matches the scene's.
    skyMaterial->SetColor("_TopColor", Color::Hex("#6FB3F2"));
    skyMaterial->SetColor("_HorizonColor", Color::Hex("#FCE3C0"));
    sky->GetComponent<MeshRenderer>()->SetSharedMaterial(skyMaterial);
    // A soft hill and a cloud outside.
    // Hills sit low in the pane; the sill hides where they end.
    Box("Hill", w, {0.22f, -0.42f, 0.0f}, {0.9f, 0.26f, 0.02f}, Color::Hex("#8CCB7A"), PrimitiveType::Sphere);
    // The far hill lies 0.01 deeper than the near one, so the near one overlaps it.
    Box("HillFar", w, {-0.3f, -0.4f, 0.01f}, {0.7f, 0.2f, 0.02f}, Color::Hex("#A9D98F"),
        PrimitiveType::Sphere);
    Box("Cloud", w, {-0.25f, 0.22f, -0.0f}, {0.34f, 0.14f, 0.04f}, Color::Hex("#FFFFFF"),
        PrimitiveType::Sphere);
    Box("Cloud2", w, {-0.12f, 0.26f, -0.01f}, {0.22f, 0.16f, 0.04f}, Color::Hex("#FFFFFF"),
        PrimitiveType::Sphere);
    const Color frame = Color::Hex("#FFF8EE");
    Box("FrameTop", w, {0, 0.54f, -0.03f}, {1.46f, 0.09f, 0.09f}, frame);
    // The sill covers y from -0.59 to -0.49. The hills end at -0.55 and -0.5, so both lower edges
    // stay hidden behind it; raising a hill would show its rounded underside.
    Box("FrameBottom", w, {0, -0.54f, -0.06f}, {1.56f, 0.1f, 0.18f}, frame);
    Box("FrameLeft", w, {-0.69f, 0, -0.03f}, {0.09f, 1.1f, 0.09f}, frame);
    Box("FrameRight", w, {0.69f, 0, -0.03f}, {0.09f, 1.1f, 0.09f}, frame);
    Box("Mullion", w, {0, 0, -0.02f}, {0.05f, 1.0f, 0.05f}, frame);
    Box("Transom", w, {0, 0.1f, -0.02f}, {1.3f, 0.05f, 0.05f}, frame);
    Box("CurtainLeft", w, {-0.86f, -0.05f, -0.1f}, {0.22f, 1.3f, 0.06f}, Color::Hex("#E9897E"));
    Box("CurtainRight", w, {0.86f, -0.05f, -0.1f}, {0.22f, 1.3f, 0.06f}, Color::Hex("#E9897E"));
    // A cylinder stands upright by default. The quarter turn about z lays it across the window, so
    // its y scale becomes the rod's length.
    Box("CurtainRod", w, {0, 0.66f, -0.12f}, {0.035f, 1.05f, 0.035f}, Color::Hex("#8A5A3C"),
        PrimitiveType::Cylinder, {0, 0, 90});
}

void BuildSofa(Transform* room) {
    GameObject* sofa = GameObject::Create("Sofa", room);
    sofa->transform.localPosition = {-0.95f, 0, 2.0f};
    Transform* s = &sofa->transform;
    const Color fabric = Color::Hex("#6F93B8");
    const Color cushion = Color::Hex("#7199BF");
    // The base alone is given the blob shadow, so the sofa gets one shadow on the floor.
    Box("Base", s, {0, 0.22f, 0}, {1.3f, 0.36f, 0.8f}, fabric)->GetComponent<MeshRenderer>()->castBlobShadow =
        true;
    Box("Back", s, {0, 0.62f, 0.3f}, {1.3f, 0.6f, 0.22f}, fabric);
    Box("ArmLeft", s, {-0.6f, 0.45f, 0}, {0.18f, 0.34f, 0.8f}, fabric);
    Box("ArmRight", s, {0.6f, 0.45f, 0}, {0.18f, 0.34f, 0.8f}, fabric);
    Box("Seat", s, {0, 0.43f, -0.05f}, {1.04f, 0.1f, 0.62f}, cushion);
    // Fabric is matte: no gloss, a faint rim.
    for (Transform* part : s->children()) {
        Material& m = part->gameObject()->GetComponent<MeshRenderer>()->material();
        m.SetFloat("_Gloss", 0.02f);
        m.SetFloat("_Rim", 0.12f);
    }
    Box("Pillow", s, {-0.3f, 0.62f, 0.12f}, {0.32f, 0.28f, 0.12f}, Color::Hex("#F5B942"),
        PrimitiveType::Sphere, {0, 0, 12});
}

void BuildPlant(Transform* room) {
    GameObject* plant = GameObject::Create("Plant", room);
    plant->transform.localPosition = {1.3f, 0, 1.9f};
    Transform* p = &plant->transform;
    Box("Pot", p, {0, 0.18f, 0}, {0.36f, 0.18f, 0.36f}, Color::Hex("#D9774B"), PrimitiveType::Cylinder)
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    const Color leaf = Color::Hex("#5FAE5F");
    Box("Leaves", p, {0, 0.55f, 0}, {0.5f, 0.45f, 0.5f}, leaf, PrimitiveType::Sphere);
    Box("Leaves2", p, {-0.14f, 0.78f, 0.02f}, {0.32f, 0.32f, 0.32f}, Color::Hex("#6CC070"),
        PrimitiveType::Sphere);
    Box("Leaves3", p, {0.13f, 0.84f, -0.04f}, {0.28f, 0.3f, 0.28f}, leaf, PrimitiveType::Sphere);
}

void BuildLamp(Transform* room) {
    GameObject* lamp = GameObject::Create("Lamp", room);
    lamp->transform.localPosition = {-1.5f, 0, 2.42f};
    Transform* l = &lamp->transform;
    Box("Foot", l, {0, 0.03f, 0}, {0.3f, 0.03f, 0.3f}, Color::Hex("#6E4B35"), PrimitiveType::Cylinder);
    Box("Pole", l, {0, 0.75f, 0}, {0.04f, 0.72f, 0.04f}, Color::Hex("#6E4B35"), PrimitiveType::Cylinder);
    GameObject* shade =
        Box("Shade", l, {0, 1.5f, 0}, {0.46f, 0.36f, 0.46f}, Color::Hex("#FFE9B8"), PrimitiveType::Cone);
    // The shade glows through its material alone. The lamp carries no Light, so it does not
    // brighten the things around it.
    shade->GetComponent<MeshRenderer>()->material().SetFloat("_Emission", 0.55f);
}

void BuildPicture(Transform* room) {
    GameObject* picture = GameObject::Create("Picture", room);
    picture->transform.localPosition = {-1.05f, 1.55f, 2.46f};
    Transform* p = &picture->transform;
    Box("Frame", p, {0, 0, 0}, {0.62f, 0.5f, 0.04f}, Color::Hex("#B9774A"));
    // The layers are stacked by their thickness: the frame's front is at -0.02, the canvas fills
    // -0.02 to -0.03, and the painted shapes -0.03 to -0.04. Surfaces at equal depth would
    // flicker.
    Box("Canvas", p, {0, 0, -0.025f}, {0.5f, 0.38f, 0.01f}, Color::Hex("#FDF2DC"));
    Box("Sun", p, {0.1f, 0.06f, -0.035f}, {0.12f, 0.12f, 0.01f}, Color::Hex("#F5B942"),
        PrimitiveType::Sphere);
    Box("Hills", p, {-0.04f, -0.12f, -0.035f}, {0.46f, 0.16f, 0.01f}, Color::Hex("#8CCB7A"),
        PrimitiveType::Sphere);
}

}  // namespace

Room BuildRoom() {
    // These settings are static and belong to no object here, so building the room overwrites
    // whatever was set before.
    RenderSettings::ambientSkyColor = Color::Hex("#B7A58F");
    RenderSettings::ambientGroundColor = Color::Hex("#6B5040");
    RenderSettings::skyTopColor = Color::Hex("#6FB3F2");
    RenderSettings::skyHorizonColor = Color::Hex("#FCE3C0");

    Room room;
    room.camera = GameObject::Create("Main Camera");
    room.camera->tag = "MainCamera";
    room.camera->transform.localPosition = {0.0f, 1.55f, -3.6f};
    // The view drops 0.7 over a distance of 4.8, which is a tilt of about 8 degrees down towards
    // the rug.
    room.camera->transform.LookAt({0.0f, 0.85f, 1.2f});
    auto* camera = room.camera->AddComponent<Camera>();
    camera->fieldOfView = 58.0f;
    // The room has no ceiling and no front wall. Where the view passes the walls, this warm colour
    // fills the gap.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Hex("#F3D9B1");

    GameObject* sun = GameObject::Create("Sun Light");
    sun->transform.SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->color = Color::Hex("#FFF1DD");
    sunLight->intensity = 0.85f;
    GameObject* fill = GameObject::Create("Fill Light");
    // The yaw is half a turn from the sun's, 150 against -30, so this weaker light softens the
    // sides the sun leaves dark.
    fill->transform.SetEulerAngles({20.0f, 150.0f, 0.0f});
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->color = Color::Hex("#FFD9B0");
    fillLight->intensity = 0.3f;

    room.root = GameObject::Create("Room");
    Transform* r = &room.root->transform;
    // The window first: its sky is the room's one part that is not drawn in a batch, and a part
    // drawn alone ends the batches that came before it.
    BuildWindow(r);
    // Walls and floor share one material each, so an environment tint recolours the whole room.
    auto wall = Material::Create("Lit", Color::Hex("#F6DDB8"));
    wall->SetFloat("_Rim", 0.1f);
    auto floor = Material::Create("Lit", Color::Hex("#C98F5A"));
    // Centred at half its thickness below zero, so the floor's top is y = 0, the height the
    // furniture and the pet are placed from.
    Shared(Box("Floor", r, {0, -0.05f, 0}, {5.0f, 0.1f, 9.0f}, Color::White()), floor);
    Shared(Box("BackWall", r, {0, 1.6f, 2.6f}, {5.0f, 3.4f, 0.2f}, Color::White()), wall);
    // The side walls run from z = -4.7 to 2.7. The camera at -3.6 therefore stands between them,
    // and their near ends stay behind it.
    Shared(Box("LeftWall", r, {-2.3f, 1.6f, -1.0f}, {0.2f, 3.4f, 7.4f}, Color::White()), wall);
    Shared(Box("RightWall", r, {2.3f, 1.6f, -1.0f}, {0.2f, 3.4f, 7.4f}, Color::White()), wall);
    const Color trim = Color::Hex("#FFF8EE");
    Box("SkirtingBack", r, {0, 0.07f, 2.48f}, {4.6f, 0.14f, 0.05f}, trim);
    Box("SkirtingLeft", r, {-2.18f, 0.07f, -1.0f}, {0.05f, 0.14f, 7.2f}, trim);
    Box("SkirtingRight", r, {2.18f, 0.07f, -1.0f}, {0.05f, 0.14f, 7.2f}, trim);
    Box("Rug", r, {0.05f, 0.012f, 0.55f}, {2.1f, 0.012f, 1.5f}, Color::Hex("#E9A25B"),
        PrimitiveType::Cylinder);
    // As thick as the outer disc but centred 0.008 higher, so its top shows clear of the other and
    // does not flicker with it.
    Box("RugInner", r, {0.05f, 0.02f, 0.55f}, {1.6f, 0.012f, 1.1f}, Color::Hex("#F5C97A"),
        PrimitiveType::Cylinder);
    BuildSofa(r);
    BuildPlant(r);
    BuildLamp(r);
    BuildPicture(r);
    return room;
}

}  // namespace ph::content

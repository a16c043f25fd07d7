/*
 * Assembles small models out of primitive shapes and offers them by path, together with the pose
 * for carrying them. RegisterProps hands the builder functions to Resources; nothing is built
 * until one of them is called. A builder makes a root, hangs coloured parts on its transform,
 * passes many of them through Matte, Shiny or Glow for their surface, and returns the root. The
 * builders share no state, so each call gives a fresh object. HeldPoseFor is a separate lookup: it
 * takes the bare prop name, without the "Props/" prefix, and touches no object.
 */
#include "content/props/props.h"

#include <cmath>
#include <string>

#include "content/characters/shapes.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

GameObject* Root(const char* name) {
    return GameObject::Create(name);
}

// The parts are told apart by small differences in width: the coffee (0.112) stays inside the mug
// (0.13), while the band (0.133) is a little wider so that it shows as a ring around it. Equal
// widths would make the surfaces coincide and flicker.
GameObject* Cup() {
    GameObject* cup = Root("Cup");
    Transform* t = &cup->transform;
    const Color mug = Color::Hex("#5FA8D3");
    Shiny(Shape(T::Cylinder, "Mug", t, {{0, 0, 0}, {0.13f, 0.075f, 0.13f}}, mug), 0.5f);
    Shiny(Shape(T::Torus, "Handle", t, {{0.075f, 0.0f, 0}, {0.09f, 0.1f, 0.09f}, {90, 0, 0}}, mug), 0.5f);
    Shape(T::Cylinder, "Coffee", t, {{0, 0.07f, 0}, {0.112f, 0.006f, 0.112f}}, Color::Hex("#6B3E26"));
    Shape(T::Cylinder, "Band", t, {{0, 0.02f, 0}, {0.133f, 0.015f, 0.133f}}, Color::Hex("#FFF4E0"));
    return cup;
}

GameObject* Toast() {
    GameObject* toast = Root("Toast");
    Transform* t = &toast->transform;
    const Color crust = Color::Hex("#C98A4B");
    Matte(Shape(T::Cube, "Slice", t, {{0, 0, 0}, {0.15f, 0.13f, 0.03f}}, crust));
    // Two flattened spheres round off the top of the slice. Centred 0.04 to either side and 0.085
    // wide, they reach x = 0.0825, just past the slice's own edge at 0.075, which gives the loaf
    // its bulge.
    for (int side : {-1, 1}) {
        Matte(Shape(T::Sphere, side < 0 ? "TopL" : "TopR", t,
                    {{side * 0.04f, 0.065f, 0}, {0.085f, 0.06f, 0.03f}}, crust));
    }
    // The crumb is narrower than the crust but thicker, 0.033 against 0.03, so it stands 0.0015
    // proud of both faces and leaves a brown border around it. Keep it the thicker of the two or
    // the crust hides it.
    Matte(Shape(T::Cube, "Crumb", t, {{0, 0.005f, 0.0f}, {0.13f, 0.11f, 0.033f}}, Color::Hex("#F2D29B")));
    Matte(Shape(T::Sphere, "CrumbTop", t, {{0, 0.055f, 0}, {0.13f, 0.07f, 0.033f}}, Color::Hex("#F2D29B")));
    Shiny(Shape(T::Cube, "Butter", t, {{0.01f, 0.01f, 0.02f}, {0.05f, 0.04f, 0.012f}, {0, 0, 12}},
                Color::Hex("#F8E08E")),
          0.5f);
    return toast;
}

GameObject* Book() {
    GameObject* book = Root("Book");
    Transform* t = &book->transform;
    const Color cover = Color::Hex("#E0493E");
    Matte(Shape(T::Cube, "Cover", t, {{0, 0, 0}, {0.2f, 0.26f, 0.05f}}, cover));
    // Thinner and shorter than the cover, and shifted towards +X: the pages end at 0.012 + 0.095 =
    // 0.107 while the cover ends at 0.1, so they peek out on the side opposite the spine.
    Matte(Shape(T::Cube, "Pages", t, {{0.012f, 0, 0}, {0.19f, 0.245f, 0.04f}}, Color::Hex("#FFF8EC")));
    Matte(Shape(T::Cube, "Spine", t, {{-0.098f, 0, 0}, {0.012f, 0.262f, 0.056f}},
                Color::Lerp(cover, Color::Black(), 0.2f)));
    // The cover's face is at z = 0.025. The title spans 0.025 to 0.029, so it lies on that face; a
    // smaller z would sink it into the cover.
    Shiny(Shape(T::Cube, "Title", t, {{0.0f, 0.05f, 0.027f}, {0.12f, 0.03f, 0.004f}}, Color::Hex("#F5B942")),
          0.6f);
    Shiny(Shape(T::Sphere, "Emblem", t, {{0.0f, -0.03f, 0.027f}, {0.05f, 0.05f, 0.006f}},
                Color::Hex("#F5B942")),
          0.6f);
    return book;
}

GameObject* Chalk() {
    GameObject* chalk = Root("Chalk");
    Transform* t = &chalk->transform;
    Matte(Shape(T::Cylinder, "Stick", t, {{0, 0, 0}, {0.028f, 0.05f, 0.028f}}, Color::Hex("#FAFAF5")));
    // The rounded tip is at the -Y end. HeldPoseFor gives chalk no rotation and -Y runs down the
    // fingers, so this is the end that points away from the hand.
    Matte(Shape(T::Sphere, "Tip", t, {{0, -0.05f, 0}, glm::vec3(0.028f)}, Color::Hex("#FAFAF5")));
    return chalk;
}

GameObject* Sock() {
    GameObject* sock = Root("Sock");
    Transform* t = &sock->transform;
    // Gives a part its matte surface first and then writes the stripe values to that part's
    // material. The stripes use the same coral as the plain heel, toe and cuff, so change those
    // colours together.
    auto striped = [](GameObject* part) {
        Material& m = MaterialOf(Matte(part));
        m.SetFloat("_Stripes", 1.0f);
        m.SetColor("_StripeColor", Color::Hex("#F26B5B"));
        m.SetFloat("_StripeAxis", 1.0f);
        m.SetFloat("_StripeScale", 3.0f);
        return part;
    };
    striped(Shape(T::Capsule, "Leg", t, {{0, 0, 0}, {0.08f, 0.1f, 0.07f}}, Color::White()));
    // The capsule's long axis is Y, so the quarter turn about X lays the foot along Z. The heel
    // and toe spheres then cover its two ends.
    striped(Shape(T::Capsule, "Foot", t, {{0, -0.09f, 0.06f}, {0.075f, 0.08f, 0.065f}, {90, 0, 0}},
                  Color::White()));
    Matte(Shape(T::Sphere, "Heel", t, {{0, -0.095f, -0.005f}, glm::vec3(0.07f)}, Color::Hex("#F26B5B")));
    Matte(Shape(T::Sphere, "Toe", t, {{0, -0.09f, 0.13f}, glm::vec3(0.07f)}, Color::Hex("#F26B5B")));
    Matte(Shape(T::Cylinder, "Cuff", t, {{0, 0.1f, 0}, {0.085f, 0.015f, 0.075f}}, Color::Hex("#F26B5B")));
    return sock;
}

// The mouse faces +Z: the snout and nose are on that side and the tail trails off towards -Z. Keep
// this direction when adding parts.
GameObject* ToyMouse() {
    GameObject* mouse = Root("ToyMouse");
    Transform* t = &mouse->transform;
    const Color grey = Color::Hex("#A3A9B3");
    Matte(Shape(T::Sphere, "Body", t, {{0, 0, 0}, {0.1f, 0.08f, 0.16f}}, grey));
    Matte(Shape(T::Sphere, "Snout", t, {{0, -0.005f, 0.07f}, {0.05f, 0.045f, 0.06f}}, grey));
    Shape(T::Sphere, "Nose", t, {{0, 0.0f, 0.1f}, glm::vec3(0.022f)}, Color::Hex("#F28DB2"));
    // Builds the left and right ear and eye from one set of numbers. Only x is mirrored, so -1
    // puts an ear at x = -0.035 and 1 puts its twin at 0.035.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        Matte(Shape(T::Sphere, side < 0 ? "EarL" : "EarR", t,
                    {{s * 0.035f, 0.045f, 0.03f}, {0.045f, 0.045f, 0.012f}}, Color::Hex("#F4B6C8")));
        Shiny(Shape(T::Sphere, side < 0 ? "EyeL" : "EyeR", t, {{s * 0.02f, 0.02f, 0.075f}, glm::vec3(0.014f)},
                    Color::Hex("#1C1410")),
              0.8f);
    }
    Shape(T::Cylinder, "Tail", t, {{0.01f, 0.0f, -0.11f}, {0.01f, 0.045f, 0.01f}, {80, 0, 10}},
          Color::Hex("#F28DB2"));
    Shape(T::Cylinder, "TailTip", t, {{0.035f, 0.01f, -0.15f}, {0.008f, 0.025f, 0.008f}, {60, 0, 60}},
          Color::Hex("#F28DB2"));
    return mouse;
}

// The front is layered along +Z so that no two faces coincide: the case ends at 0.007, the screen
// at 0.0085 and the app icons at 0.01. The camera goes on the opposite side, at -0.008.
GameObject* Phone() {
    GameObject* phone = Root("Phone");
    Transform* t = &phone->transform;
    Shiny(Shape(T::Cube, "Case", t, {{0, 0, 0}, {0.085f, 0.16f, 0.014f}}, Color::Hex("#34323A")), 0.5f);
    Glow(Shape(T::Cube, "Screen", t, {{0, 0.004f, 0.0075f}, {0.072f, 0.136f, 0.002f}}, Color::Hex("#6FC3F0")),
         0.7f);
    Glow(Shape(T::Cube, "App", t, {{-0.015f, 0.03f, 0.009f}, {0.02f, 0.02f, 0.002f}}, Color::Hex("#F5B942")),
         0.7f);
    Glow(Shape(T::Cube, "App2", t, {{0.015f, 0.03f, 0.009f}, {0.02f, 0.02f, 0.002f}}, Color::Hex("#6CC070")),
         0.7f);
    Shape(T::Sphere, "Camera", t, {{0, 0.07f, -0.008f}, glm::vec3(0.012f)}, Color::Hex("#1C1C22"));
    return phone;
}

GameObject* Spoon() {
    GameObject* spoon = Root("Spoon");
    Transform* t = &spoon->transform;
    const Color steel = Color::Hex("#D6DCE4");
    Shiny(Shape(T::Cylinder, "Handle", t, {{0, 0, 0}, {0.016f, 0.075f, 0.01f}}, steel), 0.9f);
    Shiny(Shape(T::Sphere, "Scoop", t, {{0, 0.1f, 0.0f}, {0.05f, 0.07f, 0.018f}}, steel), 0.9f);
    return spoon;
}

GameObject* Plate() {
    GameObject* plate = Root("Plate");
    Transform* t = &plate->transform;
    Shiny(Shape(T::Cylinder, "Dish", t, {{0, 0, 0}, {0.3f, 0.01f, 0.3f}}, Color::Hex("#FFFDF7")), 0.6f);
    Shiny(Shape(T::Torus, "Rim", t, {{0, 0.008f, 0}, {0.29f, 0.08f, 0.29f}}, Color::Hex("#5FA8D3")), 0.6f);
    return plate;
}

// Stands on its origin instead of being centred on it: the dish is raised by 0.05 and the rim sits
// at 0.1. The thin inner disc is at 0.101, just above the dish's top, so that its darker blue is
// not hidden.
GameObject* Bowl() {
    GameObject* bowl = Root("Bowl");
    Transform* t = &bowl->transform;
    const Color blue = Color::Hex("#5FA8D3");
    Shiny(Shape(T::Cylinder, "Dish", t, {{0, 0.05f, 0}, {0.3f, 0.05f, 0.3f}}, blue), 0.5f);
    Shiny(Shape(T::Torus, "Rim", t, {{0, 0.1f, 0}, {0.3f, 0.12f, 0.3f}},
                Color::Lerp(blue, Color::White(), 0.25f)),
          0.5f);
    Shape(T::Cylinder, "Inside", t, {{0, 0.101f, 0}, {0.25f, 0.001f, 0.25f}}, Color::Hex("#3D7FA6"));
    // A flattened sphere centred at rim height: only its upper half, up to 0.13, rises out of the
    // bowl as a mound, and the lower half is buried in the dish.
    Matte(Shape(T::Sphere, "Food", t, {{0, 0.1f, 0}, {0.23f, 0.06f, 0.23f}}, Color::Hex("#A0673A")));
    // The dish's radius is 0.15, so a fish centred at z = 0.148 and 0.01 deep breaks through the
    // wall and reads as a painted emblem on the +Z side.
    Shape(T::Sphere, "Fish", t, {{0.0f, 0.04f, 0.148f}, {0.07f, 0.04f, 0.01f}}, Color::White());
    return bowl;
}

GameObject* Cake() {
    GameObject* cake = Root("Cake");
    Transform* t = &cake->transform;
    Shiny(Shape(T::Cylinder, "Stand", t, {{0, 0.005f, 0}, {0.38f, 0.01f, 0.38f}}, Color::Hex("#FFFDF7")),
          0.6f);
    Matte(Shape(T::Cylinder, "Sponge", t, {{0, 0.075f, 0}, {0.3f, 0.06f, 0.3f}}, Color::Hex("#F6D7A7")));
    // A hair wider than the sponge, 0.302 against 0.3, so this thin disc shows as a filling line
    // around the middle.
    Matte(Shape(T::Cylinder, "Cream", t, {{0, 0.075f, 0}, {0.302f, 0.01f, 0.302f}}, Color::Hex("#FFF8F0")));
    Shiny(Shape(T::Cylinder, "Icing", t, {{0, 0.14f, 0}, {0.31f, 0.014f, 0.31f}}, Color::Hex("#F49AC1")),
          0.4f);
    // Spaces ten drips evenly, 36 degrees apart, around the edge of the icing. Angles start at +Z
    // and turn towards +X, so i = 0 lands at (0, 0.125, 0.152). The distance 0.152 is just beyond
    // the sponge's radius of 0.15, which leaves more than half of each drip visible.
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
        Shiny(Shape(T::Sphere, "Drip", t,
                    {{std::sin(a) * 0.152f, 0.125f, std::cos(a) * 0.152f}, {0.04f, 0.05f, 0.04f}},
                    Color::Hex("#F49AC1")),
              0.4f);
    }
    // The same circle with three steps of 120 degrees, drawn in to 0.09 to stay on top of the
    // icing. The extra 0.5 radians turns the group, so the first cherry is at about x = 0.043, z =
    // 0.079 and not straight ahead.
    for (int i = 0; i < 3; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 3.0f + 0.5f;
        Shiny(Shape(T::Sphere, "Cherry", t,
                    {{std::sin(a) * 0.09f, 0.165f, std::cos(a) * 0.09f}, glm::vec3(0.045f)},
                    Color::Hex("#E0493E")),
              0.7f);
    }
    Shape(T::Cylinder, "Candle", t, {{0, 0.2f, 0}, {0.022f, 0.05f, 0.022f}}, Color::Hex("#7FC4F0"));
    Glow(Shape(T::Sphere, "Flame", t, {{0, 0.27f, 0}, {0.025f, 0.045f, 0.025f}}, Color::Hex("#FFC94D")),
         1.0f);
    return cake;
}

GameObject* PlantPot() {
    GameObject* plant = Root("PlantPot");
    Transform* t = &plant->transform;
    Matte(Shape(T::Cylinder, "Pot", t, {{0, 0.09f, 0}, {0.2f, 0.09f, 0.2f}}, Color::Hex("#D9734E")));
    Matte(Shape(T::Torus, "Lip", t, {{0, 0.18f, 0}, {0.23f, 0.12f, 0.23f}}, Color::Hex("#E58A63")));
    Matte(Shape(T::Cylinder, "Soil", t, {{0, 0.178f, 0}, {0.18f, 0.004f, 0.18f}}, Color::Hex("#5A3D2B")));
    // Position, scale and colour of each leaf clump. The spheres overlap on purpose: they merge
    // into one crown from about y = 0.19, just above the soil, to 0.5. Another clump needs only
    // another row here.
    const struct {
        glm::vec3 p, s;
        const char* c;
    } leaves[] = {{{0, 0.3f, 0}, {0.2f, 0.22f, 0.2f}, "#6FB35E"},
                  {{0.08f, 0.38f, 0.02f}, {0.14f, 0.15f, 0.14f}, "#82C46C"},
                  {{-0.08f, 0.35f, -0.03f}, {0.15f, 0.16f, 0.15f}, "#5EA352"},
                  {{0.0f, 0.44f, -0.02f}, {0.11f, 0.12f, 0.11f}, "#8FD174"}};
    for (const auto& l : leaves) Matte(Shape(T::Sphere, "Leaves", t, {l.p, l.s}, Color::Hex(l.c)));
    Shape(T::Sphere, "Flower", t, {{0.05f, 0.47f, 0.06f}, glm::vec3(0.05f)}, Color::Hex("#F5D142"));
    return plant;
}

GameObject* Yarn() {
    GameObject* yarn = Root("Yarn");
    Transform* t = &yarn->transform;
    const Color pink = Color::Hex("#E8638A");
    Matte(Shape(T::Sphere, "Ball", t, {{0, 0, 0}, glm::vec3(0.16f)}, pink));
    // Euler angles in degrees for the strands. One torus shape is repeated at each of these tilts,
    // all centred on the ball, so the windings cross each other.
    const glm::vec3 wraps[] = {{90, 0, 20}, {90, 60, -30}, {30, 0, 80}, {-40, 20, 10}};
    for (const glm::vec3& e : wraps) {
        Matte(Shape(T::Torus, "Wrap", t, {{0, 0, 0}, {0.155f, 0.09f, 0.155f}, e},
                    Color::Lerp(pink, Color::White(), 0.25f)));
    }
    Matte(
        Shape(T::Capsule, "Strand", t, {{0.09f, -0.07f, 0.03f}, {0.012f, 0.06f, 0.012f}, {0, 0, 70}}, pink));
    Matte(Shape(T::Cylinder, "Needle", t, {{-0.02f, 0.05f, 0.0f}, {0.008f, 0.11f, 0.008f}, {0, 0, -35}},
                Color::Hex("#C99A5A")));
    return yarn;
}

GameObject* LiquidGlass() {
    GameObject* glass = Root("LiquidGlass");
    Transform* t = &glass->transform;
    GameObject* liquid =
        Shape(T::Cylinder, "Liquid", t, {{0, 0, 0}, {0.085f, 0.085f, 0.085f}}, Color::White());
    // The liquid gets a material of its own, whose fill level and colours are set here. It takes
    // the place of the one Shape provided, so the white passed to Shape does not decide the final
    // look.
    auto material = Material::Create("Liquid");
    material->SetFloat("_FillAmount", 0.7f);
    material->SetColor("_Colour", Color::Hex("#F5A623"));
    material->SetColor("_TopColor", Color::Hex("#FFC85A"));
    material->SetFloat("_Rim", 0.3f);
    // Relies on Shape having put a MeshRenderer on the object, since the result is used without a
    // null check.
    liquid->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The glass is slightly wider than the liquid, 0.095 against 0.085, and has an alpha of 0.3,
    // so the liquid is seen through it. At equal size the two walls would coincide.
    Shiny(Shape(T::Cylinder, "Glass", t, {{0, 0.006f, 0}, {0.095f, 0.092f, 0.095f}},
                Color(0.85f, 0.95f, 1.0f, 0.3f)),
          0.9f);
    Shape(T::Cylinder, "Base", t, {{0, -0.09f, 0}, {0.096f, 0.006f, 0.096f}},
          Color(0.85f, 0.95f, 1.0f, 0.5f));
    Shape(T::Cylinder, "Straw", t, {{0.02f, 0.07f, 0}, {0.012f, 0.09f, 0.012f}, {0, 0, -14}},
          Color::Hex("#F26B8A"));
    return glass;
}

// A standing prop with its board centred 1.1 above the origin. The written side faces -Z, the
// opposite of the phone's screen.
GameObject* Chalkboard() {
    GameObject* board = Root("Chalkboard");
    Transform* t = &board->transform;
    const Color wood = Color::Hex("#A86B3C");
    Matte(Shape(T::Cube, "Frame", t, {{0, 1.1f, 0}, {1.3f, 0.9f, 0.05f}}, wood));
    // The slate is moved forward so that it ends at z = -0.035, while the frame ends at -0.025.
    // Being smaller as well, it leaves the wood visible as a border.
    Matte(Shape(T::Cube, "Slate", t, {{0, 1.1f, -0.015f}, {1.18f, 0.78f, 0.04f}}, Color::Hex("#2F5A46")));
    Matte(Shape(T::Cube, "Ledge", t, {{0, 0.64f, -0.05f}, {1.2f, 0.03f, 0.1f}}, wood));
    for (int side : {-1, 1}) {
        Matte(Shape(T::Cube, side < 0 ? "LegL" : "LegR", t,
                    {{side * 0.55f, 0.45f, 0.08f}, {0.06f, 0.95f, 0.06f}, {-8, 0, 0}}, wood));
    }
    // Chalk marks: a wobbly line of "writing" and a little cat face.
    const glm::vec3 marks[] = {
        {-0.35f, 1.3f, 0}, {-0.15f, 1.32f, 0}, {0.05f, 1.29f, 0}, {-0.3f, 1.12f, 0}, {-0.05f, 1.14f, 0}};
    // The marks lie from z = -0.035 to -0.039, right on the slate's face. Their tilt grows with
    // the distance from the middle: x = -0.35 gives -7 degrees and x = 0.05 gives 1, which makes
    // the line wobble.
    for (const glm::vec3& m : marks) {
        Glow(Shape(T::Cube, "Mark", t, {{m.x, m.y, -0.037f}, {0.16f, 0.02f, 0.004f}, {0, 0, m.x * 20.0f}},
                   Color::Hex("#F4F4EC")),
             0.3f);
    }
    // Turned a quarter about X so that the ring lies flat against the slate instead of sticking
    // out of it.
    Glow(Shape(T::Torus, "Doodle", t, {{0.32f, 1.12f, -0.037f}, {0.2f, 0.05f, 0.2f}, {90, 0, 0}},
               Color::Hex("#F4F4EC")),
         0.3f);
    Shape(T::Cylinder, "ChalkOnLedge", t, {{0.3f, 0.67f, -0.06f}, {0.02f, 0.04f, 0.02f}, {0, 0, 90}},
          Color::Hex("#FAFAF5"));
    return board;
}

GameObject* Toothbrush() {
    GameObject* brush = Root("Toothbrush");
    Transform* t = &brush->transform;
    Shiny(Shape(T::Capsule, "Handle", t, {{0, 0, 0}, {0.022f, 0.09f, 0.016f}}, Color::Hex("#6CC070")), 0.5f);
    Matte(Shape(T::Cube, "Bristles", t, {{0, 0.085f, 0.015f}, {0.02f, 0.045f, 0.025f}}, Color::White()));
    Shape(T::Sphere, "Paste", t, {{0, 0.085f, 0.032f}, {0.018f, 0.04f, 0.015f}}, Color::Hex("#7FD0F0"));
    return brush;
}

}  // namespace

// The names after "Props/" are the same sixteen as in kPropNames. The two lists are kept by hand,
// so a new prop must be added to both, and to HeldPoseFor if the default pose does not suit it.
void RegisterProps() {
    Resources::Register("Props/Cup", Cup);
    Resources::Register("Props/Toast", Toast);
    Resources::Register("Props/Book", Book);
    Resources::Register("Props/Chalk", Chalk);
    Resources::Register("Props/Sock", Sock);
    Resources::Register("Props/ToyMouse", ToyMouse);
    Resources::Register("Props/Phone", Phone);
    Resources::Register("Props/Spoon", Spoon);
    Resources::Register("Props/Plate", Plate);
    Resources::Register("Props/Bowl", Bowl);
    Resources::Register("Props/Cake", Cake);
    Resources::Register("Props/PlantPot", PlantPot);
    Resources::Register("Props/Yarn", Yarn);
    Resources::Register("Props/LiquidGlass", LiquidGlass);
    Resources::Register("Props/Chalkboard", Chalkboard);
    Resources::Register("Props/Toothbrush", Toothbrush);
}

// Compares whole names, with upper and lower case distinct. The returned scale multiplies the
// model's own size: toast 0.15 wide at 1.3 is 0.195 in the hand, and a plate 0.3 wide at 0.8 is
// 0.24.
HeldPose HeldPoseFor(std::string_view prop) {
    // In the hand bone's space: -Y runs down the fingers, +Z out of the palm's front. Each pose suits
    // how the prop is used: a mug stays upright while the arm hangs (and tips to the mouth when the
    // eating clip raises it), a book faces its reader when the forearm is level, a stick of chalk runs
    // along the fingers, a plate or a cake lies on the palms in the two-handed carry.
    if (prop == "Cup" || prop == "LiquidGlass") return {{0.0f, -0.1f, 0.07f}, {0, 0, 0}, glm::vec3(1.15f)};
    if (prop == "Toast") return {{0.0f, -0.13f, 0.05f}, {0, 0, 0}, glm::vec3(1.3f)};
    if (prop == "Book") return {{0.0f, -0.12f, 0.1f}, {90, 0, 0}, glm::vec3(1.0f)};
    if (prop == "Chalk" || prop == "Spoon" || prop == "Toothbrush")
        return {{0.0f, -0.14f, 0.03f}, {0, 0, 0}, glm::vec3(1.2f)};
    if (prop == "Phone") return {{0.0f, -0.1f, 0.05f}, {-20, 0, 0}, glm::vec3(1.0f)};
    // The 90 degrees about X turn the model's +Y to the hand's +Z, so the top of the plate or cake
    // faces away from the palm.
    if (prop == "Plate" || prop == "Cake") return {{0.0f, -0.08f, 0.07f}, {90, 0, 0}, glm::vec3(0.8f)};
    if (prop == "Sock" || prop == "ToyMouse" || prop == "Yarn")
        return {{0.0f, -0.12f, 0.05f}, {0, 0, 0}, glm::vec3(1.0f)};
    // Bowl, PlantPot, Chalkboard and unknown names end up here and get HeldPose's defaults: no
    // rotation, scale 1. A misspelt name therefore goes unnoticed.
    return {};
}

}  // namespace ph::content

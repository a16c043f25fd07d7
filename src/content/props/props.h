#pragma once
// Things characters hold, wear or use, registered as "Props/<Name>": simple, a little oversized and
// brightly coloured so they read on a phone. Each prop's origin is where a hand holds it.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

namespace ph::content {

inline constexpr std::array<std::string_view, 16> kPropNames = {
    "Cup",   "Toast", "Book", "Chalk",    "Sock", "ToyMouse",    "Phone",      "Spoon",
    "Plate", "Bowl",  "Cake", "PlantPot", "Yarn", "LiquidGlass", "Chalkboard", "Toothbrush",
};

void RegisterProps();

// A good local pose for a prop under a family member's hand bone (the SpawnClass fields): held in
// the palm, upright while the arm hangs. Scale 1 unless the prop is meant to look bigger in hand.
struct HeldPose {
    glm::vec3 position{0.0f, -0.1f, 0.05f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};
HeldPose HeldPoseFor(std::string_view prop);

}  // namespace ph::content

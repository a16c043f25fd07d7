#pragma once
// One call, one lightning strike: a jagged bolt with a few branches from a point in the sky down to
// the ground, glowing and flickering for half a second, and a full-screen flash that lights the whole
// view twice in quick succession as real strikes do. Strikes are drawn by their own render pass (the
// bolt by every camera that sees `layer`, the flash once over the screen); nothing is allocated per
// strike, and at most kMaxStrikes show at once (the oldest gives way).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace ph {

class LightningFlash {
public:
    static constexpr int kMaxStrikes = 4;
    static constexpr int kChannelPoints = 33;  // the main channel, top to ground
    static constexpr int kBranchPoints = 9;
    static constexpr int kBranches = 3;

    struct Settings {
        float groundHeight = 0.0f;  // where bolts end
        float minLength = 3.0f;     // bolts end at least this far below their top
        float spread = 0.18f;       // sideways jag as a fraction of each segment's length
        float coreWidth = 0.1f;     // metres
        float glowWidth = 1.0f;
        Color coreColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        Color glowColor = Color(0.62f, 0.72f, 1.0f, 0.55f);
        Color flashColor = Color(0.86f, 0.9f, 1.0f, 1.0f);
        float flashStrength = 0.35f;  // peak opacity of the screen flash
        float lifetime = 0.55f;       // seconds a strike shows
        int layer = 0;                // the object layer whose cameras draw the bolt
    };

    struct Strike {
        glm::vec3 channel[kChannelPoints];
        glm::vec3 branches[kBranches][kBranchPoints];
        int branchCount = 0;
        double start = -1.0;  // unscaled seconds; below 0: unused
    };

    static Settings& settings();
    // Flashes one strike whose bolt starts at `top` (world).
    static void StrikeAt(const glm::vec3& top);
    // Strikes since start (or Reset).
    static int strikeCount();
    // Strikes showing now.
    static int activeStrikes();
    // Opacity of the screen flash now, 0 when no strike shows.
    static float flashIntensity();
    // How bright a strike `age` seconds old is (0..1): two bright pulses, then a fade.
    static float Envelope(float age, float lifetime);
    static const Strike& strike(int index);
    // Forgets every strike and the count, and puts the settings back to their defaults.
    static void Reset();
};

}  // namespace ph

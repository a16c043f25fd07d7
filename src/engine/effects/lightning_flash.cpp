/*
 * Builds jagged lightning bolts and draws them as camera-facing ribbons plus a full-screen flash.
 * StrikeAt writes the whole shape once into a fixed ring of slots; after that only the age
 * changes, and Envelope turns it into brightness for both the bolt and the flash. The render pass
 * reads the same static state on every draw and joins the frame with the first strike. The code
 * takes no locks, so strikes and drawing must happen on one thread.
 */
#include "engine/effects/lightning_flash.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/quad_batch.h"
#include "engine/render/gl.h"
#include "engine/render/render_pass.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {

// `next` is the ring slot the coming strike overwrites. `count` is a running total that goes on
// past kMaxStrikes, so it does not tell how many slots are in use.
struct State {
    LightningFlash::Settings settings;
    LightningFlash::Strike strikes[LightningFlash::kMaxStrikes];
    int next = 0;
    int count = 0;
    std::uint32_t rng = 0x2545F491u;
    bool registered = false;
};

State& TheState() {
    static State state;
    return state;
}

// Unscaled time keeps a strike flickering at its normal pace when game time is slowed. Without a
// current runtime the clock stands at 0, so ages do not advance.
double Now() {
    return Runtime::HasCurrent() ? Runtime::Current().clock().unscaledTime() : 0.0;
}

// A xorshift step with its own state, so strikes leave the sequence of Random untouched. The state
// must not be zero, because zero maps to itself. The upper 24 bits times 2^-24 give a value in [0,
// 1), which the integer picks below rely on.
float Rand(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) * (1.0f / 16777216.0f);
}
float Signed(std::uint32_t& s) {
    return Rand(s) * 2.0f - 1.0f;
}

// Midpoint displacement between the two end points already in place: each pass halves the
// segments and pushes every new midpoint sideways by a share of its segment's length.
void Jag(glm::vec3* points, int count, float spread, std::uint32_t& rng) {
    // count - 1 must be a power of two, or some points would never be filled. With 33 points the
    // step runs 32, 16, 8, 4, 2, and the last pass sets every odd index. Shorter segments get
    // smaller pushes, so the detail gets finer without tearing the line apart.
    for (int step = count - 1; step > 1; step /= 2) {
        for (int i = 0; i + step < count; i += step) {
            const glm::vec3& a = points[i];
            const glm::vec3& b = points[i + step];
            const float length = glm::length(b - a);
            glm::vec3 mid = (a + b) * 0.5f;
            mid.x += Signed(rng) * length * spread;
            mid.z += Signed(rng) * length * spread * 0.5f;
            mid.y += Signed(rng) * length * spread * 0.3f;
            points[i + step / 2] = mid;
        }
    }
}

class LightningPass : public RenderPass {
public:
    void DrawWorld(const RenderView& view) override;
    void DrawScreen(int width, int height) override;
};

LightningPass& Pass() {
    static LightningPass pass;
    return pass;
}

void Ribbon(QuadBatch& batch, const RenderView& view, const glm::vec3* points, int count, float width,
            Color color) {
    const std::uint32_t packed = color.PackRgba8();
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[i + 1];
        // The cross product is perpendicular to both the segment and the line to the camera, which
        // turns the ribbon's flat side to the viewer. It shrinks to nothing when the segment
        // points at the camera or has no length; such a segment is skipped before the division.
        glm::vec3 side = glm::cross(b - a, view.position - (a + b) * 0.5f);
        const float length = glm::length(side);
        if (length < 1e-6f) continue;
        side *= width * 0.5f / length;
        batch.Add(a - side, a + side, b + side, b - side, packed);
    }
}

void LightningPass::DrawWorld(const RenderView& view) {
    State& s = TheState();
    if (!view.Sees(s.settings.layer) || LightningFlash::activeStrikes() == 0) return;
    QuadBatch& batch = QuadBatch::Shared();
    if (!batch.Begin(view.viewProj)) return;
    // Translucent quads must not write depth, or they would hide what is drawn behind them later.
    // Culling is off because a ribbon's winding depends on where the camera stands.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const double now = Now();
    for (const LightningFlash::Strike& strike : s.strikes) {
        if (strike.start < 0.0) continue;
        // The subtraction is done in double and only the small age is narrowed, so the flicker
        // stays precise after a long run.
        const float k = LightningFlash::Envelope(static_cast<float>(now - strike.start), s.settings.lifetime);
        if (k <= 0.0f) continue;
        Color glow = s.settings.glowColor;
        glow.a *= k;
        Color core = s.settings.coreColor;
        core.a *= k;
        // Glow first, so the white core sits on top of it.
        Ribbon(batch, view, strike.channel, LightningFlash::kChannelPoints, s.settings.glowWidth, glow);
        for (int b = 0; b < strike.branchCount; ++b) {
            Ribbon(batch, view, strike.branches[b], LightningFlash::kBranchPoints,
                   s.settings.glowWidth * 0.55f, glow);
        }
        batch.Flush(QuadLook::Glow, true);
        Ribbon(batch, view, strike.channel, LightningFlash::kChannelPoints, s.settings.coreWidth, core);
        Color thin = core;
        thin.a *= 0.8f;
        for (int b = 0; b < strike.branchCount; ++b) {
            Ribbon(batch, view, strike.branches[b], LightningFlash::kBranchPoints,
                   s.settings.coreWidth * 0.6f, thin);
        }
        batch.Flush(QuadLook::Glow, true);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void LightningPass::DrawScreen(int width, int height) {
    const float strength = LightningFlash::flashIntensity();
    if (strength <= 0.0f) return;
    QuadBatch& batch = QuadBatch::Shared();
    // With an identity matrix the corners at -1 and 1 are already clip coordinates, so the quad
    // fills the viewport at any size and the width and height are not needed.
    if (!batch.Begin(glm::mat4(1.0f))) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Color flash = TheState().settings.flashColor;
    // The strength replaces the alpha of flashColor, so only its red, green and blue count.
    flash.a = strength;
    batch.Add({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, flash.PackRgba8());
    batch.Flush(QuadLook::Flat, false);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace

LightningFlash::Settings& LightningFlash::settings() {
    return TheState().settings;
}

float LightningFlash::Envelope(float age, float lifetime) {
    if (age < 0.0f || lifetime <= 0.0f || age >= lifetime) return 0.0f;
    // With a lifetime of 0.55 s the first stroke ends at 0.055 s, the gap at 0.11 s and the return
    // stroke at 0.176 s. The fade then starts at 0.75; at t = 0.66 it gives 0.75 * 0.34 / 0.68 =
    // 0.375.
    const float t = age / lifetime;
    if (t < 0.1f) return 1.0f;                                   // the first stroke
    if (t < 0.2f) return 0.3f;                                   // a dark gap
    if (t < 0.32f) return 0.9f;                                  // the return stroke
    return std::max(0.0f, 0.75f * (1.0f - t) / (1.0f - 0.32f));  // fading out
}

void LightningFlash::StrikeAt(const glm::vec3& top) {
    State& s = TheState();
    if (!s.registered) {
        RenderPass::Add(&Pass());
        s.registered = true;
    }
    // With four slots, the fifth strike overwrites the first, even if that one is still showing.
    Strike& strike = s.strikes[s.next];
    s.next = (s.next + 1) % kMaxStrikes;
    ++s.count;
    strike.start = Now();

    // With ground at 0 and a minimum length of 3, a top at 10 ends at 0, while a top at 2 ends at
    // -1, below the ground.
    const float bottom = std::min(s.settings.groundHeight, top.y - s.settings.minLength);
    const float height = top.y - bottom;
    glm::vec3 end = top;
    end.y = bottom;
    end.x += Signed(s.rng) * height * 0.25f;
    end.z += Signed(s.rng) * height * 0.1f;
    // Both ends must be in place before Jag, which only fills the points between them.
    strike.channel[0] = top;
    strike.channel[kChannelPoints - 1] = end;
    Jag(strike.channel, kChannelPoints, s.settings.spread, s.rng);

    // Rand stays below 1, so this gives 2 or 3 and never exceeds kBranches.
    strike.branchCount = 2 + static_cast<int>(Rand(s.rng) * 2.0f);
    for (int b = 0; b < strike.branchCount; ++b) {
        // Branches leave the upper two thirds of the channel and reach down and away from it.
        const int from = 3 + static_cast<int>(Rand(s.rng) * (kChannelPoints * 2 / 3 - 3));
        // `from` lies in 3 to 21 of the 33 points: 33 * 2 / 3 - 3 is 19, and the scaled draw
        // truncates to 0 to 18.
        const glm::vec3 start = strike.channel[from];
        const float reach = height * (0.18f + 0.17f * Rand(s.rng));
        const float sideways = (Rand(s.rng) < 0.5f ? -1.0f : 1.0f) * reach * (0.5f + 0.4f * Rand(s.rng));
        glm::vec3* points = strike.branches[b];
        points[0] = start;
        points[kBranchPoints - 1] = start + glm::vec3(sideways, -reach, Signed(s.rng) * reach * 0.2f);
        Jag(points, kBranchPoints, s.settings.spread * 1.3f, s.rng);
    }
}

int LightningFlash::strikeCount() {
    return TheState().count;
}

int LightningFlash::activeStrikes() {
    State& s = TheState();
    const double now = Now();
    int active = 0;
    for (const Strike& strike : s.strikes) {
        if (strike.start >= 0.0 && now - strike.start < s.settings.lifetime) ++active;
    }
    return active;
}

float LightningFlash::flashIntensity() {
    State& s = TheState();
    const double now = Now();
    float strongest = 0.0f;
    for (const Strike& strike : s.strikes) {
        if (strike.start < 0.0) continue;
        // The brightest strike wins instead of the sum, so overlapping strikes do not push the
        // flash above flashStrength.
        strongest =
            std::max(strongest, Envelope(static_cast<float>(now - strike.start), s.settings.lifetime));
    }
    return strongest * s.settings.flashStrength;
}

const LightningFlash::Strike& LightningFlash::strike(int index) {
    // The index names a ring slot, not an age, and is clamped, so -1 reads slot 0 and 9 reads slot
    // 3.
    return TheState().strikes[std::clamp(index, 0, kMaxStrikes - 1)];
}

// The pass stays in the frame across a reset, so the flag must survive too; otherwise the next
// strike would add the pass a second time. The random state also returns to its start, so the same
// calls give the same bolts again.
void LightningFlash::Reset() {
    State& s = TheState();
    const bool registered = s.registered;
    s = State{};
    s.registered = registered;
}

}  // namespace ph

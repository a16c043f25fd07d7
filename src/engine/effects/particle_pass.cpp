/*
 * Turns live particles into quads for one camera at a time. DrawWorld walks the systems twice,
 * alpha-blended then additive, and AddSystem fills the shared batch, which is flushed after each
 * system because look and blend mode belong to the system. Sorting works within a system, not
 * between systems. The scratch lists and the quad count live in the single pass object and are
 * rewritten for each camera, so drawing must not run on two threads at once.
 */
#include "engine/effects/particle_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/particle_system.h"
#include "engine/effects/quad_batch.h"
#include "engine/object/game_object.h"
#include "engine/render/gl.h"

namespace ph {
namespace {

QuadLook LookFor(ParticleLook look) {
    switch (look) {
        case ParticleLook::SoftDisc:
            return QuadLook::SoftDisc;
        case ParticleLook::Puff:
            return QuadLook::Puff;
        case ParticleLook::Square:
            return QuadLook::Square;
        case ParticleLook::Streak:
            return QuadLook::Streak;
        case ParticleLook::Sparkle:
            return QuadLook::Sparkle;
    }
    // Reached only by a value outside the enum, which falls back to a soft disc.
    return QuadLook::SoftDisc;
}

// Alpha over the life: a rise over the first `fadeIn`, a fall over the last `fadeOut`.
float Envelope(float t, float fadeIn, float fadeOut) {
    // With fadeIn 0.08 and fadeOut 0.6, t = 0.04 gives 0.5 and t = 0.7 gives 0.3 / 0.6 = 0.5.
    // Where both fades overlap the lower one counts, and a fade of 0 is skipped, which avoids
    // dividing by it.
    float a = 1.0f;
    if (fadeIn > 0.0f && t < fadeIn) a = t / fadeIn;
    if (fadeOut > 0.0f && t > 1.0f - fadeOut) a = std::min(a, (1.0f - t) / fadeOut);
    return std::clamp(a, 0.0f, 1.0f);
}

}  // namespace

ParticlePass& ParticlePass::Instance() {
    static ParticlePass pass;
    return pass;
}

// The flag keeps repeated calls from adding the pass twice; Unregister clears it so that a later
// call adds it again.
void ParticlePass::Register() {
    ParticlePass& pass = Instance();
    if (pass.registered_) return;
    RenderPass::Add(&pass);
    pass.registered_ = true;
}

void ParticlePass::Unregister() {
    ParticlePass& pass = Instance();
    RenderPass::Remove(&pass);
    pass.registered_ = false;
}

void ParticlePass::DrawWorld(const RenderView& view) {
    // Cleared before the early returns, so a camera that sees no particles reports 0 rather than
    // the previous camera's count.
    quads_ = 0;
    const auto& systems = ParticleSystem::allSystems();
    bool any = false;
    // Looks for something to draw first, so an idle frame leaves the batch and the GL state alone.
    for (const ParticleSystem* s : systems)
        any = any || (s->particleCount() > 0 && view.Sees(s->gameObject()->layer));
    if (!any) return;
    QuadBatch& batch = QuadBatch::Shared();
    if (!batch.Begin(view.viewProj)) return;
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (int additive = 0; additive < 2; ++additive) {
        for (const ParticleSystem* s : systems) {
            if ((s->blend == ParticleBlend::Additive) != (additive == 1)) continue;
            if (s->particleCount() == 0 || !view.Sees(s->gameObject()->layer)) continue;
            AddSystem(*s, view);
            batch.Flush(LookFor(s->look), additive == 1);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticlePass::AddSystem(const ParticleSystem& s, const RenderView& view) {
    const int count = s.particleCount();
    const Particle* particles = s.particles();
    const glm::mat4 toWorld = s.SimulationToWorld();
    // The 3x3 part drops the translation: velocities turn and scale with the system but do not
    // shift with its position.
    const glm::mat3 dirToWorld(toWorld);
    QuadBatch& batch = QuadBatch::Shared();
    batch.Reserve(static_cast<std::size_t>(count));

    // Blended particles are drawn far to near; the scratch lists only grow with the largest system.
    if (order_.size() < static_cast<std::size_t>(count)) {
        order_.resize(static_cast<std::size_t>(count));
        depth_.resize(static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i) {
        order_[static_cast<std::size_t>(i)] = i;
        const glm::vec3 world(toWorld * glm::vec4(particles[i].position, 1.0f));
        // Depth is measured along the view direction, not as straight distance from the camera.
        depth_[static_cast<std::size_t>(i)] = glm::dot(world - view.position, view.forward);
    }
    if (s.blend == ParticleBlend::Alpha) {
        // The lists may be longer than this system needs, so the sort stops at `count`; entries
        // past it are left over from a larger system.
        std::sort(order_.begin(), order_.begin() + count, [this](int a, int b) {
            return depth_[static_cast<std::size_t>(a)] > depth_[static_cast<std::size_t>(b)];
        });
    }

    for (int k = 0; k < count; ++k) {
        const Particle& p = particles[order_[static_cast<std::size_t>(k)]];
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color color = p.color * Color::Lerp(Color::White(), s.endTint, t);
        color.a *= Envelope(t, s.fadeIn, s.fadeOut);
        if (color.a <= 0.002f) continue;
        // Size moves linearly from full to endSize: with endSize 2, a particle halfway through its
        // life is 1.5 times its own size.
        float size = p.size * (1.0f + (s.endSize - 1.0f) * t);
        if (s.twinkle > 0.0f) {
            // The factor swings between 1 and 1 - twinkle, so 0.7 pulses between full size and 0.3
            // of it. The seed shifts the phase, so particles with different seeds do not pulse
            // together.
            size *= 1.0f - s.twinkle * 0.5f * (1.0f + std::sin(p.age * 14.0f + p.seed * 6.283f));
        }
        const float half = size * 0.5f;
        const glm::vec3 center(toWorld * glm::vec4(p.position, 1.0f));
        const std::uint32_t packed = color.PackRgba8();

        if (s.renderMode == ParticleRenderMode::Stretched) {
            const glm::vec3 velocity = dirToWorld * p.velocity;
            const float speed = glm::length(velocity);
            // A particle almost at rest has no direction to stretch along, so it uses the camera's
            // up axis. The side vector has a similar fallback for motion straight towards the
            // camera.
            const glm::vec3 along = speed > 1e-4f ? velocity / speed : view.up;
            glm::vec3 side = glm::cross(along, view.position - center);
            const float sideLength = glm::length(side);
            side = sideLength > 1e-6f ? side / sideLength * half : view.right * half;
            // A drop of size 0.03 at speed 10, with lengthScale 2 and velocityScale 0.045, is 0.06
            // + 0.45 = 0.51 long.
            const float length = size * s.lengthScale + speed * s.velocityScale;
            // The head sits at the particle; the tail trails behind it.
            const glm::vec3 tail = center - along * length;
            batch.Add(tail - side, tail + side, center + side, center - side, packed);
            continue;
        }
        const float angle = glm::radians(p.rotation);
        const float c = std::cos(angle), sn = std::sin(angle);
        float width = 1.0f;
        if (s.flutter > 0.0f) {
            // Flat pieces tumbling: the quad narrows and widens as it turns edge-on.
            width = std::max(0.15f, std::abs(std::cos((p.age * s.flutter + p.seed) * 6.283f)));
        }
        // The camera's own axes, turned by the particle's angle, keep the quad facing the viewer.
        // Flutter narrows just one axis, and its floor of 0.15 keeps a piece from vanishing
        // edge-on.
        const glm::vec3 ax = (view.right * c + view.up * sn) * half * width;
        const glm::vec3 ay = (view.up * c - view.right * sn) * half;
        batch.Add(center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay, packed);
    }
    quads_ += count;
}

}  // namespace ph

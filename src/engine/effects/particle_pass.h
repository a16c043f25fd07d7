#pragma once
// Draws every enabled particle system for each camera that sees its layer: blended systems first,
// each sorted back to front, then additive ones (sparkles), which need no order.
#include <vector>

#include "engine/render/render_pass.h"

namespace ph {

class ParticleSystem;

class ParticlePass : public RenderPass {
public:
    // Adds the one particle pass to the frame (again after Unregister); cheap when already added.
    static void Register();
    static void Unregister();
    static ParticlePass& Instance();

    void DrawWorld(const RenderView& view) override;

    // Quads sent for the last camera drawn.
    int quadsLastCamera() const { return quads_; }

private:
    void AddSystem(const ParticleSystem& system, const RenderView& view);

    std::vector<int> order_;
    std::vector<float> depth_;
    int quads_ = 0;
    bool registered_ = false;
};

}  // namespace ph

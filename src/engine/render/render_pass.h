#pragma once
// Drawing that other engine modules add to every frame without the renderer knowing them: particles,
// lightning, the UI. Passes are process-wide, so a component can register one before any renderer
// exists; every renderer calls them at three points of its frame, each time in ascending order.
#include <vector>

#include <glm/glm.hpp>

namespace ph {

class Camera;

// What a pass needs of the camera being drawn.
struct RenderView {
    const Camera* camera = nullptr;
    glm::mat4 viewProj{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // world axes of the camera
    int cullingMask = ~0;
    bool Sees(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }
};

class RenderPass {
public:
    // Screen passes in this order paint above the world passes' screen work (the UI is last).
    static constexpr int kDefaultOrder = 0;
    static constexpr int kInterfaceOrder = 100;

    virtual ~RenderPass() = default;
    // Once per frame before any camera draws: slow work started here overlaps the 3D pass.
    virtual void BeginFrame() {}
    // Per camera, after its blended meshes: depth test on, depth writes and blending are the pass's
    // to set; the renderer restores its own state afterwards.
    virtual void DrawWorld(const RenderView& view) {}
    // Once per frame after every camera and before the UI, over the whole drawable (pixels).
    virtual void DrawScreen(int width, int height) {}

    // Passes of equal order run in the order they were added.
    static void Add(RenderPass* pass, int order = kDefaultOrder);
    static void Remove(RenderPass* pass);
    static const std::vector<RenderPass*>& All();
};

}  // namespace ph

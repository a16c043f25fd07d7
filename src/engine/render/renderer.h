#pragma once
// Draws a frame at the Render slot, in the order the frame is built: every pass's BeginFrame (the
// UI lays itself out), then every enabled camera in ascending depth (clear, lights, opaque meshes,
// blob shadows, blended meshes back to front, the world passes such as particles), then the screen
// passes in their order (the UI last), then presents the window.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/frame_system.h"

namespace ph {

class Camera;
class MeshBatch;
class MeshRenderer;
class StreamBuffer;
class UniformRing;
struct Vertex;
class Window;

class Renderer : public FrameSystem {
public:
    // Sets up drawing; on failure returns null with one line in *error. Programs are built on first
    // use.
    static std::unique_ptr<Renderer> Create(Window& window, std::string* error);
    ~Renderer() override;
    // Builds what nearly every 3D frame draws with (Lit for a key and a fill light), so a driver that
    // cannot compile it fails early with one line in *error. The app calls it once the first frame,
    // a 2D title screen, is on screen: a software driver's compile time would be start-up time.
    bool PrepareScenePrograms(std::string* error);

    void RunSlot(FrameSlot slot) override;
    // Draws one frame and presents it.
    void DrawFrame();

    // Writes the last presented frame as a PNG. An unwritable path gives one line in *error.
    bool SaveScreenshot(const std::string& pngPath, std::string* error);

    // Draw calls of the last frame, screen passes included.
    int drawCallsLastFrame() const { return drawCalls_; }
    // How many parts one batch of plain or of striped parts holds on this driver.
    int batchParts(bool striped = false) const;
    Window& window() { return window_; }

private:
    struct Programs;
    struct CameraState;
    explicit Renderer(Window& window);
    bool Init(std::string* error);

    // One camera's part of the frame, step by step.
    // A camera's batches, kept from frame to frame so their buffers are made only when their
    // meshes change.
    using BatchList = std::vector<std::unique_ptr<MeshBatch>>;
    void DrawCamera(Camera& camera, BatchList& batches);
    void SetUpCamera(Camera& camera);
    void Clear(const Camera& camera);
    void DrawOpaque(const Camera& camera, BatchList& batches);
    void DrawBatch(MeshBatch& batch);
    void DrawShadows(const Camera& camera);
    void DrawBlended();
    void DrawWorldPasses(Camera& camera);
    void DrawScreenPasses();
    void DrawMesh(MeshRenderer& renderer);

    Window& window_;
    std::unique_ptr<Programs> programs_;
    int drawCalls_ = 0;
    unsigned emptyVao_ = 0;
    std::vector<Camera*> cameras_;  // this frame's, in depth order
    std::vector<MeshRenderer*> transparent_;
    std::vector<BatchList> batchLists_;  // per camera, in depth order
    std::unique_ptr<StreamBuffer> shadowBuffer_;
    std::unique_ptr<UniformRing> batchBlocks_;  // the batches' part arrays
    std::vector<Vertex> shadowVertices_;
};

}  // namespace ph

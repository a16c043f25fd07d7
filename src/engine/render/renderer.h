#pragma once
// Draws a frame at the Render slot: every enabled camera in ascending depth (its clear, then opaque
// meshes, blob shadows, then blended meshes back to front), then the UI canvases in sorting order,
// then the overlays (drawn above the game: ads), then presents the window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/frame_system.h"
#include "engine/ui/canvas.h"

namespace ph {

class Camera;
class Material;
class MeshRenderer;
class ShaderProgram;
class UiPainter;
class Window;

class Renderer : public FrameSystem {
public:
    // Compiles the shaders; on failure returns null with one line in *error.
    static std::unique_ptr<Renderer> Create(Window& window, std::string* error);
    ~Renderer() override;

    void RunSlot(FrameSlot slot) override;
    // Draws one frame and presents it.
    void DrawFrame();

    // Overlays are painted in screen pixels (origin top-left) above every canvas, in the order added.
    using Overlay = std::function<void(UiPainter&)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // Writes the last presented frame as a PNG. An unwritable path gives one line in *error.
    bool SaveScreenshot(const std::string& pngPath, std::string* error);

    // Drops what can be made again (the overlay text rasters); on a phone's low-memory warning.
    void ReleaseCaches();

    // Text rasterisations since start (an unchanged text is rasterised once).
    static std::uint64_t textRasterizations();
    int drawCallsLastFrame() const { return drawCalls_; }
    Window& window() { return window_; }

private:
    explicit Renderer(Window& window);
    bool Init(std::string* error);
    void DrawCamera(Camera& camera);
    // Lays out the canvases and lets their graphics start slow work before the 3D pass.
    void CollectUi();
    void DrawUi();
    ShaderProgram* ProgramFor(const Material& material);
    bool Ensure(ShaderProgram& program, std::string* error);

    struct Programs;
    Window& window_;
    std::unique_ptr<Programs> programs_;
    std::unique_ptr<UiPainter> painter_;
    struct OverlayEntry {
        int id;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    int drawCalls_ = 0;
    unsigned emptyVao_ = 0;
    std::vector<MeshRenderer*> transparent_;
    struct CanvasDraw {
        float scale = 1.0f;
        std::vector<UiElement> elements;
    };
    std::vector<CanvasDraw> ui_;  // this frame's canvases in drawing order
};

}  // namespace ph

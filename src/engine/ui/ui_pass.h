#pragma once
// The screen-space interface as a render pass: before the cameras draw it lays out every root
// Canvas and lets their graphics start slow work (a changed text rasterises on a worker while the
// 3D pass draws); after the scene it paints the canvases in (sortingOrder, hierarchy) order, then
// the overlays (screen pixels, above the game: ads, the frame statistics).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_pass.h"
#include "engine/ui/canvas.h"

namespace ph {

class UiPainter;

class UiPass : public RenderPass {
public:
    // Needs a live GL context; on failure returns null with one line in *error. The pass registers
    // itself while it lives.
    static std::unique_ptr<UiPass> Create(std::string* error);
    ~UiPass() override;
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void BeginFrame() override;
    void DrawScreen(int width, int height) override;

    // Overlays are painted in screen pixels (origin top-left) above every canvas, in the order added.
    using Overlay = std::function<void(UiPainter&)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // Drops what can be made again (the overlay text rasters); on a phone's low-memory warning.
    void ReleaseCaches();

    // Text rasterisations since start (an unchanged text is rasterised once).
    static std::uint64_t textRasterizations();

private:
    UiPass();

    std::unique_ptr<UiPainter> painter_;
    struct OverlayEntry {
        int id;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    struct CanvasDraw {
        float scale = 1.0f;
        std::vector<UiElement> elements;
    };
    std::vector<CanvasDraw> canvases_;  // this frame's canvases in drawing order
    std::size_t canvasCount_ = 0;
    std::vector<Canvas*> roots_;
};

}  // namespace ph

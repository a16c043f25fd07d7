#include "engine/ui/ui_pass.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_painter.h"

namespace ph {

UiPass::UiPass() : painter_(std::make_unique<UiPainter>()) {}

std::unique_ptr<UiPass> UiPass::Create(std::string* error) {
    std::unique_ptr<UiPass> pass(new UiPass());
    if (!pass->painter_->Init(error)) return nullptr;
    RenderPass::Add(pass.get(), kInterfaceOrder);
    return pass;
}

UiPass::~UiPass() {
    RenderPass::Remove(this);
}

void UiPass::ReleaseCaches() {
    painter_->ReleaseTextCache();
}

std::uint64_t UiPass::textRasterizations() {
    return TextRasterizer::count();
}

int UiPass::AddOverlay(Overlay overlay) {
    const int id = nextOverlay_++;
    overlays_.push_back({id, std::move(overlay)});
    return id;
}

void UiPass::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void UiPass::BeginFrame() {
    Canvas::RootCanvasesInDrawOrder(roots_);
    // The per-canvas lists keep their capacity from frame to frame.
    if (canvases_.size() < roots_.size()) canvases_.resize(roots_.size());
    canvasCount_ = roots_.size();
    for (std::size_t i = 0; i < canvasCount_; ++i) {
        CanvasDraw& draw = canvases_[i];
        draw.elements.clear();
        roots_[i]->Collect(draw.elements);
        draw.scale = roots_[i]->scaleFactor();
        // Texts that changed start rasterising now, on a worker, while the 3D pass is drawn.
        for (const UiElement& e : draw.elements) e.graphic->Prepare(draw.scale);
    }
}

void UiPass::DrawScreen(int width, int height) {
    if (canvasCount_ == 0 && overlays_.empty()) return;
    painter_->Begin(width, height);
    for (std::size_t i = 0; i < canvasCount_; ++i)
        Canvas::Paint(canvases_[i].elements, *painter_, canvases_[i].scale);
    // By id, without a copy: an overlay may add or remove overlays while it paints.
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        const int id = overlays_[i].id;
        overlays_[i].draw(*painter_);
        if (i < overlays_.size() && overlays_[i].id != id) --i;  // this one went: the next moved here
    }
    painter_->End();
    glDisable(GL_BLEND);
}

}  // namespace ph

/*
 * Registers a paint callback with the UI pass and draws the latest Summary on a dark band. The
 * callback captures this object, so the destructor removes it, and the pass must still exist then.
 */
#include "app/stats_overlay.h"

#include "app/frame_stats.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_pass.h"

namespace ph {
namespace {
constexpr int kFramesPerRefresh = 15;
}  // namespace

StatsOverlay::StatsOverlay(UiPass* ui, const FrameStats& stats, const Input& input)
    : ui_(ui), stats_(stats), input_(input) {
    if (ui_) overlayId_ = ui_->AddOverlay([this](UiPainter& painter) { Paint(painter); });
}

StatsOverlay::~StatsOverlay() {
    if (ui_) ui_->RemoveOverlay(overlayId_);
}

void StatsOverlay::Paint(UiPainter& painter) {
    if (!input_.statsOverlayShown()) {
        framesShown_ = 0;
        return;
    }
    // Refreshes at counts 0, 15, 30 and so on. Hiding resets the count, so the line is fresh when
    // shown again.
    if (framesShown_++ % kFramesPerRefresh == 0) line_ = stats_.Summary();
    // Sizes are for a 1920-pixel-high screen: at 960 the band is 36 high.
    const float s = static_cast<float>(Screen::height()) / 1920.0f;
    const Rect band{0.0f, 0.0f, static_cast<float>(Screen::width()), 72.0f * s};
    painter.FillRect(band, Color(0.0f, 0.0f, 0.0f, 0.6f));
    painter.DrawText(line_, {16.0f * s, 0.0f, band.w - 32.0f * s, band.h}, 32.0f * s, Color::White(),
                     TextAnchor::MiddleLeft);
}

}  // namespace ph

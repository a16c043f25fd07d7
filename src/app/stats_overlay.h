#pragma once
// The frame statistics on screen, top left, while F3 has them shown: one line that changes four
// times a second (so its text is not rasterised every frame).
#include <string>

namespace ph {

class FrameStats;
class Input;
class UiPass;
class UiPainter;

class StatsOverlay {
public:
    // Without a UI pass (headless) it shows nothing.
    StatsOverlay(UiPass* ui, const FrameStats& stats, const Input& input);
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

private:
    void Paint(UiPainter& painter);

    UiPass* ui_;
    const FrameStats& stats_;
    const Input& input_;
    int overlayId_ = 0;
    int framesShown_ = 0;
    std::string line_;
};

}  // namespace ph

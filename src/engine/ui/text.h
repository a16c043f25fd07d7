#pragma once
// A UTF-8 string in DejaVu Sans inside the object's rect. It is rasterised at the screen's pixel size
// once and the texture reused while the string, size and style stay the same; colour changes of a
// text without outline cost nothing (the raster is white and tinted when drawn).
// Texts do not take pointer presses unless raycastTarget is set (a label never hides its button).
#include <future>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_rasterizer.h"

namespace ph {

class Text : public Graphic {
public:
    Text();

    std::string text;
    float fontSize = 44.0f;  // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // break lines at the rect's width
    // Shrinks the size (down to minFontSize) until the text fits its rect.
    bool bestFit = false;
    float minFontSize = 32.0f;
    Color outlineColor = Color::Hex("#3A2418");
    float outlineWidth = 0.0f;  // reference pixels; 0: none

    // A text whose raster is out of date starts rasterising it on a worker thread.
    void Prepare(float canvasScale) override;
    void Paint(const UiPaintContext& context) override;
    // The pixel size the text was last rasterised at (after best fit).
    int rasterPixelSize() const { return raster_.pixelSize; }

private:
    // The style this text wants at this canvas scale, before best fit; false without a rect or text.
    bool Wanted(float canvasScale, TextStyle& wanted) const;
    bool Stale(const TextStyle& wanted) const;

    TextStyle style_;
    // What this frame asks for, kept so that building it reuses the string's storage.
    TextStyle wanted_;
    RasterizedText raster_;
    bool hasRaster_ = false;
    // A raster being made on a worker for `pendingStyle_`.
    std::future<TextPixels> pending_;
    TextStyle pendingStyle_;
};

}  // namespace ph

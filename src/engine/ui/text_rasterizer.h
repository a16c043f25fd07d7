#pragma once
// Turns a string into a texture with SDL_ttf. Every call is one rasterisation, counted so tests and
// the benchmark can check that unchanged texts are not redrawn.
//
// Rasterising is split in two so it can run on a worker thread: RasterizePixels makes the image
// (any thread; SDL_ttf is used under one lock, Fonts::Guard), Upload turns it into a texture (the
// GL thread).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace ph {

class Texture2D;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    std::string text;
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 breaks only at line breaks
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // With an outline the colours are baked into the raster; without, it is white and tinted when drawn.
    int outlinePixels = 0;
    Color color = Color::White();
    Color outlineColor = Color::Black();
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct RasterizedText {
    std::shared_ptr<Texture2D> texture;  // null for an empty string or without fonts
    int width = 0;
    int height = 0;
    int pixelSize = 0;  // the font size it was rasterised at
    bool colorBaked = false;
};

// A rasterised text before it is a texture: straight-alpha RGBA, first row at the top.
struct TextPixels {
    std::vector<std::uint8_t> rgba;  // empty for an empty string or without fonts
    int width = 0;
    int height = 0;
    int pixelSize = 0;
    bool colorBaked = false;
};

class TextRasterizer {
public:
    // RasterizePixels then Upload.
    static RasterizedText Rasterize(const TextStyle& style);
    static TextPixels RasterizePixels(const TextStyle& style);
    static RasterizedText Upload(TextPixels pixels);
    // Measures without rasterising (pixels of the widest line, total height).
    static bool Measure(const TextStyle& style, int& width, int& height);
    static std::uint64_t count();
    static void ResetCount();
};

}  // namespace ph

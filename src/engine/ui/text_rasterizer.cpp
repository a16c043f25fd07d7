/*
 * Draws a styled string with SDL_ttf into tightly packed RGBA rows, then hands them to a texture.
 * RasterizePixels holds the font lock while it renders the fill, lays it over an outlined
 * rendering when asked, and copies the rows out. Failure travels as an empty pixel vector, which
 * Upload turns into a result without a texture, so Rasterize needs no checks of its own.
 */
#include "engine/ui/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/fonts.h"

namespace ph {
namespace {

// Atomic because rasterising can run on several threads, and count and ResetCount do not take the
// font lock.
std::atomic<std::uint64_t> g_count{0};

int WrappedAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

SDL_Color ToSdl(const Color& c) {
    // The added 0.5 rounds to nearest, so 0.5 becomes 128. Alpha is fixed at 255, so a style's
    // alpha does not reach the raster.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

SDL_Surface* Render(TTF_Font* font, const TextStyle& style, SDL_Color color, int wrap) {
    // Alignment is state of the font, not an argument of the render call, so it is set each time,
    // under the caller's lock.
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.alignment));
    return TTF_RenderUTF8_Blended_Wrapped(font, style.text.c_str(), color,
                                          static_cast<Uint32>(std::max(0, wrap)));
}

}  // namespace

std::uint64_t TextRasterizer::count() {
    return g_count.load();
}
void TextRasterizer::ResetCount() {
    g_count = 0;
}

RasterizedText TextRasterizer::Rasterize(const TextStyle& style) {
    return Upload(RasterizePixels(style));
}

TextPixels TextRasterizer::RasterizePixels(const TextStyle& style) {
    TextPixels result;
    if (style.text.empty()) return result;
    const auto guard = Fonts::Guard();
    TTF_Font* font = Fonts::Get(style.pixelSize, style.bold);
    if (!font) return result;
    // Empty texts are not counted, a failed rendering is, and fill plus outline count as one.
    ++g_count;
    const bool outline = style.outlinePixels > 0;
    SDL_Surface* fill =
        Render(font, style, outline ? ToSdl(style.color) : SDL_Color{255, 255, 255, 255}, style.wrapWidth);
    if (!fill) return result;
    SDL_Surface* image = fill;
    if (outline) {
        TTF_Font* outlined = Fonts::Get(style.pixelSize, style.bold, style.outlinePixels);
        const int o = style.outlinePixels;
        // The wrap grows by the outline on both sides: 200 with an outline of 3 becomes 206. Zero
        // stays zero, since 6 would switch wrapping on.
        SDL_Surface* back = outlined ? Render(outlined, style, ToSdl(style.outlineColor),
                                              style.wrapWidth ? style.wrapWidth + 2 * o : 0)
                                     : nullptr;
        if (back) {
            // The outlined glyphs are drawn first and the plain ones over them, shifted by the outline.
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_Rect at{o, o, fill->w, fill->h};
            // A narrower outlined block gets the fill centred: fill 100, outline 3 and back 104
            // give x = 2.
            if (back->w < fill->w + 2 * o) at.x = (back->w - fill->w) / 2;
            SDL_BlitSurface(fill, nullptr, back, &at);
            SDL_FreeSurface(fill);
            image = back;
        }
        // Set even without an outlined rendering, because the fill already carries style.color.
        result.colorBaked = true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    if (!rgba) return result;
    result.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Row by row, because a surface's pitch can exceed its width times 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            result.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    result.width = rgba->w;
    result.height = rgba->h;
    result.pixelSize = style.pixelSize;
    SDL_FreeSurface(rgba);
    return result;
}

RasterizedText TextRasterizer::Upload(TextPixels pixels) {
    RasterizedText result;
    if (pixels.rgba.empty()) return result;
    result.width = pixels.width;
    result.height = pixels.height;
    result.pixelSize = pixels.pixelSize;
    result.colorBaked = pixels.colorBaked;
    result.texture =
        Texture2D::FromPixels(result.width, result.height, std::move(pixels.rgba), {.keepPixels = false});
    return result;
}

bool TextRasterizer::Measure(const TextStyle& style, int& width, int& height) {
    width = height = 0;
    const auto guard = Fonts::Guard();
    TTF_Font* font = Fonts::Get(style.pixelSize, style.bold);
    if (!font) return false;
    const int lineHeight = TTF_FontLineSkip(font);
    std::size_t start = 0;
    // With <=, an empty string still has one line's height, and a trailing line break adds an
    // empty line.
    while (start <= style.text.size()) {
        const std::size_t end = std::min(style.text.find('\n', start), style.text.size());
        const std::string line = style.text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        width = std::max(width, w);
        height += lineHeight;
        start = end + 1;
    }
    return true;
}

}  // namespace ph

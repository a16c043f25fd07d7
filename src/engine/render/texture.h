#pragma once
// A 2D RGBA texture. Pixels handed over (FromPixels) are kept and uploaded on first use in each GL
// context; textures of transient data (rasterised text) drop their pixels after upload.
// Pixels that take a while to make can be painted on a worker thread (PaintAsync): the size is
// known at once, and the first upload (or pixels()) waits for the painting to finish. A painted
// texture keeps its recipe rather than its pixels: they are dropped once uploaded and painted again
// (on the calling thread) if a new context, or pixels(), needs them. Pictures that may never be
// shown can wait to be painted until they are first drawn (paintWhenDrawn).
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace ph {

class Texture2D {
public:
    struct Options {
        bool mipmaps = false;
        bool repeat = false;
        bool keepPixels = true;  // false: upload now and free the CPU copy
        // PaintAsync only: start painting when the texture is first about to be drawn (Prepare)
        // rather than at once, for pictures of menus that may never open in a session.
        bool paintWhenDrawn = false;
    };

    // `rgba` is w*h*4 bytes, first row at the top, straight (not premultiplied) alpha.
    static std::shared_ptr<Texture2D> FromPixels(int w, int h, std::vector<std::uint8_t> rgba,
                                                 Options options);
    // Runs `paint` (which returns w*h*4 bytes as FromPixels takes them) on a worker thread at once,
    // and again whenever the dropped pixels are needed. It must not touch GL or anything the main
    // thread changes, and must paint the same pixels each time. keepPixels is ignored.
    static std::shared_ptr<Texture2D> PaintAsync(int w, int h,
                                                 std::function<std::vector<std::uint8_t>()> paint,
                                                 Options options);
    // Starts painting a paintWhenDrawn texture on a worker if it has not started; a painter calls
    // it for every texture of a frame before the first Handle(), so the paintings run side by side.
    void Prepare();
    // In a process that never draws (headless), PaintAsync paints nothing until the pixels are asked
    // for, on the thread that asks: the sizes are there at once, the pixels only for whoever reads them.
    static void PaintOnlyWhenAsked(bool onlyWhenAsked);
    // A 1x1 white texture, the default of every material and sprite-less image.
    static const std::shared_ptr<Texture2D>& White();
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmapped() const { return options_.mipmaps; }
    bool repeats() const { return options_.repeat; }
    // Unique to this texture for the life of the process (an address may be reused after a texture
    // goes; this is not).
    std::uint64_t serial() const { return serial_; }
    // The GL name in the live context, uploading first if needed; 0 without a context or pixels.
    unsigned Handle();
    // Whether the texture is on the GPU of the live context (a dropped-pixel texture may be lost).
    bool Resident() const;
    // The CPU copy (empty once dropped, unless the texture can paint it again); waits for an
    // asynchronous painting to finish.
    const std::vector<std::uint8_t>& pixels() const;

private:
    Texture2D();
    void Upload();
    void DropPixels();
    void StartPainting();
    // Takes the painted pixels once they are there, or paints them again if they were dropped (main
    // thread).
    void Resolve() const;
    // Levels 1.. of a mipmapped texture, each half the size of the one before.
    static std::vector<std::vector<std::uint8_t>> MipChain(int width, int height,
                                                           const std::vector<std::uint8_t>& base);
    struct Painted {
        std::vector<std::uint8_t> pixels;
        std::vector<std::vector<std::uint8_t>> mips;
    };

    int width_ = 0;
    int height_ = 0;
    Options options_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::vector<std::vector<std::uint8_t>> mips_;  // kept with the pixels, for a new context
    mutable std::future<Painted> painting_;
    using Paint = std::function<std::vector<std::uint8_t>()>;
    std::shared_ptr<const Paint> repaint_;  // a painted texture's recipe
    unsigned id_ = 0;
    unsigned generation_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace ph

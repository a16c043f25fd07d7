#pragma once
// A 2D RGBA texture. Pixels made on the CPU (procedural sprites) are kept and uploaded on first use
// in each GL context; textures of transient data (rasterised text) drop their pixels after upload.
#include <cstdint>
#include <memory>
#include <vector>

namespace ph {

class Texture2D {
public:
    struct Options {
        bool mipmaps = false;
        bool repeat = false;
        bool keepPixels = true;  // false: upload now and free the CPU copy
    };

    // `rgba` is w*h*4 bytes, first row at the top, straight (not premultiplied) alpha.
    static std::shared_ptr<Texture2D> FromPixels(int w, int h, std::vector<std::uint8_t> rgba, Options options);
    // A 1x1 white texture, the default of every material and sprite-less image.
    static const std::shared_ptr<Texture2D>& White();
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The GL name in the live context, uploading first if needed; 0 without a context or pixels.
    unsigned Handle();
    // Whether the texture is on the GPU of the live context (a dropped-pixel texture may be lost).
    bool Resident() const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    Texture2D() = default;
    void Upload();

    int width_ = 0;
    int height_ = 0;
    Options options_;
    std::vector<std::uint8_t> pixels_;
    unsigned id_ = 0;
    unsigned generation_ = 0;
};

}  // namespace ph

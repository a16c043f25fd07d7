/*
 * Holds an RGBA picture on its way from CPU bytes, or from a function that paints them, to a GL
 * texture. Handle drives the path: if the texture is not resident in the live context, Resolve
 * collects or repaints the pixels and Upload sends them with their mip levels. Painting works on
 * its own copies of the size and the recipe and hands its result back through painting_, so the
 * texture's members are changed only by the thread that calls its methods. The generation stored
 * at upload tells whether id_ still means anything.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/worker_launch.h"
#include "engine/render/gl.h"

namespace ph {

Texture2D::Texture2D() {
    static std::atomic<std::uint64_t> made{0};
    // Counts from 1, so 0 is never the serial of a texture; the atomic keeps serials distinct when
    // threads make textures at once.
    serial_ = ++made;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int w, int h, std::vector<std::uint8_t> rgba,
                                                 Options options) {
    std::shared_ptr<Texture2D> texture(new Texture2D());
    texture->width_ = w;
    texture->height_ = h;
    texture->options_ = options;
    texture->pixels_ = std::move(rgba);
    // Without a context the pixels stay even if keepPixels is false, and the first Handle uploads
    // them.
    if (!options.keepPixels && gl::HasContext()) {
        texture->Upload();
        texture->DropPixels();
    }
    return texture;
}

namespace {
std::atomic<bool> paintOnlyWhenAsked{false};

std::launch PaintLaunch() {
    // Deferred work runs inside painting_.get(), on the thread that calls Resolve. The flag is
    // read when a painting starts, so changing it leaves those already started as they are.
    return paintOnlyWhenAsked ? std::launch::deferred : kWorkerLaunch;
}
}  // namespace

void Texture2D::PaintOnlyWhenAsked(bool onlyWhenAsked) {
    paintOnlyWhenAsked = onlyWhenAsked;
}

void Texture2D::DropPixels() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    std::vector<std::vector<std::uint8_t>>().swap(mips_);
}

std::shared_ptr<Texture2D> Texture2D::PaintAsync(int w, int h,
                                                 std::function<std::vector<std::uint8_t>()> paint,
                                                 Options options) {
    std::shared_ptr<Texture2D> texture(new Texture2D());
    texture->width_ = w;
    texture->height_ = h;
    options.keepPixels = false;
    texture->options_ = options;
    texture->repaint_ = std::make_shared<const Paint>(std::move(paint));
    if (!options.paintWhenDrawn) texture->StartPainting();
    return texture;
}

void Texture2D::StartPainting() {
    // The smaller levels are made on the worker too.
    painting_ =
        std::async(PaintLaunch(), [w = width_, h = height_, mipmaps = options_.mipmaps, paint = repaint_] {
            Painted painted;
            painted.pixels = (*paint)();
            if (mipmaps) painted.mips = MipChain(w, h, painted.pixels);
            return painted;
        });
}

void Texture2D::Prepare() {
    // Also serves a texture lost with its context: its pixels were dropped, so the repaint can
    // start here on a worker instead of inside Handle. A valid painting_ means one is already
    // under way or waiting to be collected.
    if (repaint_ && !painting_.valid() && pixels_.empty() && !Resident() && gl::HasContext()) StartPainting();
}

void Texture2D::Resolve() const {
    if (painting_.valid()) {
        // get() leaves the future invalid, so a painting is collected once; after a drop the
        // branch below repaints.
        Painted painted = painting_.get();
        pixels_ = std::move(painted.pixels);
        mips_ = std::move(painted.mips);
    } else if (pixels_.empty() && repaint_) {
        pixels_ = (*repaint_)();  // Upload makes the smaller levels
    }
}

// Levels are averaged here rather than by glGenerateMipmap: software GL drivers compile a blit shader
// on its first use, which costs more than the whole first frame otherwise does. Colours are weighted
// by alpha so edges do not darken as they shrink.
std::vector<std::vector<std::uint8_t>> Texture2D::MipChain(int width, int height,
                                                           const std::vector<std::uint8_t>& base) {
    std::vector<std::vector<std::uint8_t>> levels;
    const std::vector<std::uint8_t>* level = &base;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        // Halves round down and stop at 1: 5x3 gives 2x1 and then 1x1, two levels below the base.
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<std::uint8_t> next(static_cast<std::size_t>(nw) * nh * 4, 0);
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters once a side is 1: the second sample would lie outside,
                        // so the same texel counts twice and the divisor stays 4.
                        const int sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
                        const std::uint8_t* p = &(*level)[(static_cast<std::size_t>(sy) * w + sx) * 4];
                        const float a = p[3];
                        sum[0] += p[0] * a;
                        sum[1] += p[1] * a;
                        sum[2] += p[2] * a;
                        sum[3] += a;
                    }
                }
                // One opaque texel with red 255 among three clear ones gives red 255 and alpha 64;
                // a plain average would darken the red to 64. Four clear texels have no weight to
                // divide by and give black.
                std::uint8_t* out = &next[(static_cast<std::size_t>(y) * nw + x) * 4];
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] + 0.5f : 0);
                out[3] = static_cast<std::uint8_t>(sum[3] / 4.0f + 0.5f);
            }
        }
        levels.push_back(std::move(next));
        // Set again after each push_back, since a growing vector moves its elements.
        level = &levels.back();
        w = nw;
        h = nh;
    }
    return levels;
}

const std::vector<std::uint8_t>& Texture2D::pixels() const {
    Resolve();
    return pixels_;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = FromPixels(1, 1, {255, 255, 255, 255}, {});
    return white;
}

Texture2D::~Texture2D() {
    // In a later context the same number may name another texture, so only a name of the live one
    // is deleted.
    if (id_ && generation_ == gl::LiveGeneration()) glDeleteTextures(1, &id_);
}

bool Texture2D::Resident() const {
    return id_ && generation_ == gl::LiveGeneration();
}

unsigned Texture2D::Handle() {
    if (!gl::HasContext()) return 0;
    if (!Resident()) {
        Resolve();
        if (pixels_.empty()) return 0;
        Upload();
        // Only painted textures can make their pixels again; others keep them for the next
        // context.
        if (repaint_) DropPixels();
    }
    return id_;
}

void Texture2D::Upload() {
    glGenTextures(1, &id_);
    generation_ = gl::LiveGeneration();
    gl::CountTextureUpload();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (options_.mipmaps) {
        // Filled already when a worker made the levels or an earlier upload kept them.
        if (mips_.empty()) mips_ = MipChain(width_, height_, pixels_);
        int w = width_, h = height_;
        for (std::size_t i = 0; i < mips_.size(); ++i) {
            // Must halve exactly as MipChain does, since each level's bytes are read with this
            // size.
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, w, h, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, mips_[i].data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mip levels, and without them the texture would be
        // incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

}  // namespace ph

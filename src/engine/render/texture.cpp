#include "engine/render/texture.h"

#include "engine/render/gl.h"

namespace ph {

std::shared_ptr<Texture2D> Texture2D::FromPixels(int w, int h, std::vector<std::uint8_t> rgba, Options options) {
    std::shared_ptr<Texture2D> texture(new Texture2D());
    texture->width_ = w;
    texture->height_ = h;
    texture->options_ = options;
    texture->pixels_ = std::move(rgba);
    if (!options.keepPixels && gl::HasContext()) {
        texture->Upload();
        texture->pixels_.clear();
        texture->pixels_.shrink_to_fit();
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = FromPixels(1, 1, {255, 255, 255, 255}, {});
    return white;
}

Texture2D::~Texture2D() {
    if (id_ && generation_ == gl::LiveGeneration()) glDeleteTextures(1, &id_);
}

bool Texture2D::Resident() const { return id_ && generation_ == gl::LiveGeneration(); }

unsigned Texture2D::Handle() {
    if (!gl::HasContext()) return 0;
    if (!Resident()) {
        if (pixels_.empty()) return 0;
        Upload();
    }
    return id_;
}

void Texture2D::Upload() {
    glGenTextures(1, &id_);
    generation_ = gl::LiveGeneration();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (options_.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

}  // namespace ph

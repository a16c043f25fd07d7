#include "engine/render/stream_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl.h"

namespace ph {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "compared byte by byte");

StreamBuffer::~StreamBuffer() {
    if (vao_[0] && generation_ == gl::LiveGeneration()) {
        glDeleteVertexArrays(kBuffers, vao_);
        glDeleteBuffers(kBuffers, vbo_);
    }
}

void StreamBuffer::Upload(const Vertex* vertices, std::size_t count) {
    if (generation_ != gl::LiveGeneration()) {
        // Made in a context that is gone.
        std::fill(std::begin(vao_), std::end(vao_), 0u);
        std::fill(std::begin(capacity_), std::end(capacity_), std::size_t{0});
        sent_.clear();
    }
    if (!vao_[0]) {
        generation_ = gl::LiveGeneration();
        glGenVertexArrays(kBuffers, vao_);
        glGenBuffers(kBuffers, vbo_);
        for (int i = 0; i < kBuffers; ++i) {
            glBindVertexArray(vao_[i]);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
            DescribeVertexLayout();
        }
    }
    // Vertices like the last ones are drawn again from the buffer that holds them: the driver is not
    // asked to write (a software one allocates for every buffer write).
    const bool unchanged = sent_.size() == count && count > 0 &&
                           std::memcmp(sent_.data(), vertices, count * sizeof(Vertex)) == 0;
    if (unchanged) {
        glBindVertexArray(vao_[next_]);
        return;
    }
    next_ = (next_ + 1) % kBuffers;
    glBindVertexArray(vao_[next_]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[next_]);
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Vertex));
    if (count > capacity_[next_]) {
        // Room for more than this frame needs, so a few more discs later do not grow it again.
        capacity_[next_] = std::max<std::size_t>(count * 2, 64);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[next_] * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices);
    sent_.assign(vertices, vertices + count);
}

}  // namespace ph

#include "engine/render/stream_buffer.h"

#include <algorithm>

#include "engine/render/gl.h"

namespace ph {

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
}

}  // namespace ph

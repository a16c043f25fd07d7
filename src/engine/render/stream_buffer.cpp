/*
 * Keeps a ring of vertex array and buffer pairs and puts each changed set of vertices into the
 * next pair. UploadBytes makes the pairs on the first upload in a context, then compares the bytes
 * with sent_. Equal bytes bind the current pair again; others advance next_, grow that buffer if
 * needed and fill it.
 */
#include "engine/render/stream_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl.h"

namespace ph {

StreamBuffer::StreamBuffer(void (*describeLayout)()) : describeLayout_(describeLayout) {}

StreamBuffer::~StreamBuffer() {
    if (vao_[0] && generation_ == gl::LiveGeneration()) {
        glDeleteVertexArrays(kBuffers, vao_);
        glDeleteBuffers(kBuffers, vbo_);
    }
}

void StreamBuffer::UploadBytes(const void* data, std::size_t bytes) {
    if (generation_ != gl::LiveGeneration()) {
        // Made in a context that is gone.
        std::fill(std::begin(vao_), std::end(vao_), 0u);
        // New buffers have no storage, and a capacity of 0 makes the first upload into each
        // allocate it.
        std::fill(std::begin(capacity_), std::end(capacity_), std::size_t{0});
        sent_.clear();
    }
    if (!vao_[0]) {
        generation_ = gl::LiveGeneration();
        glGenVertexArrays(kBuffers, vao_);
        glGenBuffers(kBuffers, vbo_);
        for (int i = 0; i < kBuffers; ++i) {
            // The vertex array records the buffer bound while attributes are described, so both
            // are bound before describeLayout_ runs.
            glBindVertexArray(vao_[i]);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
            describeLayout_();
        }
    }
    const bool unchanged = bytes > 0 && sent_.size() == bytes && std::memcmp(sent_.data(), data, bytes) == 0;
    if (unchanged) {
        glBindVertexArray(vao_[next_]);
        return;
    }
    next_ = (next_ + 1) % kBuffers;
    glBindVertexArray(vao_[next_]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[next_]);
    // For example, 600 bytes allocate 2048 and 3000 bytes allocate 6000.
    if (bytes > capacity_[next_]) {
        // Room for more than this frame needs, so a few more vertices later do not grow it again.
        capacity_[next_] = std::max<std::size_t>(bytes * 2, 2048);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[next_]), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    const auto* first = static_cast<const std::uint8_t*>(data);
    sent_.assign(first, first + bytes);
}

}  // namespace ph

#pragma once
// Vertices made again every frame (the blob shadows' discs), sent in one buffer update per frame.
// Each update writes the next of three buffers (at most two frames are in flight), so it never
// writes a buffer that a frame still being drawn reads; vertices like the last ones are not sent
// again.
#include <cstddef>
#include <vector>

#include "engine/render/mesh.h"

namespace ph {

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Sends `count` vertices (the mesh layout) and leaves their vertex array bound.
    void Upload(const Vertex* vertices, std::size_t count);

private:
    static constexpr int kBuffers = 3;
    unsigned vao_[kBuffers] = {}, vbo_[kBuffers] = {};
    std::size_t capacity_[kBuffers] = {};
    int next_ = 0;
    std::vector<Vertex> sent_;  // what vbo_[next_] holds
    unsigned generation_ = 0;
};

}  // namespace ph

#pragma once
// Vertices made again every frame (the blob shadows' discs, the interface's quads), sent in one
// buffer update per frame. Each update writes the next of kFramesInFlight + 1 buffers, so it never
// writes a buffer that a frame still being drawn reads; vertices byte for byte like the last ones
// are drawn again from the buffer that holds them, with no update (a software driver allocates for
// every buffer write).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/frames_in_flight.h"

namespace ph {

class StreamBuffer {
public:
    // `describeLayout` tells the bound vertex array how the bound array buffer holds the vertices.
    explicit StreamBuffer(void (*describeLayout)());
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Sends `count` vertices and leaves their vertex array bound.
    template <class Vertex>
    void Upload(const Vertex* vertices, std::size_t count) {
        UploadBytes(vertices, count * sizeof(Vertex));
    }

private:
    void UploadBytes(const void* data, std::size_t bytes);

    static constexpr int kBuffers = kFramesInFlight + 1;
    void (*describeLayout_)();
    unsigned vao_[kBuffers] = {}, vbo_[kBuffers] = {};
    std::size_t capacity_[kBuffers] = {};  // bytes
    int next_ = 0;
    std::vector<std::uint8_t> sent_;  // what vbo_[next_] holds
    unsigned generation_ = 0;
};

}  // namespace ph

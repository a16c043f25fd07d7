/*
 * Hands out aligned pieces of one uniform buffer, moving to another segment each frame. The order
 * is BeginFrame, then for each block Reserve, writing its bytes, and Bind before the draw. Reserve
 * makes the buffer on first use, after a context change or when a segment is full; an outgrown
 * buffer waits in retired_ until the next BeginFrame, so blocks already handed out stay usable.
 */
#include "engine/render/uniform_ring.h"

#include <algorithm>

#include "engine/render/gl.h"

namespace ph {
namespace {

std::size_t RoundUp(std::size_t n, std::size_t to) {
    // With a step of 256, 300 becomes 512, while 256 and 0 stay as they are.
    return (n + to - 1) / to * to;
}

bool HasBufferStorage() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_has_gl_extension("GL_EXT_buffer_storage");
#endif
}

}  // namespace

UniformRing::UniformRing(int framesInFlight, bool mapped)
    : segments_(framesInFlight + 1), mapWhereOffered_(mapped) {}

UniformRing::~UniformRing() {
    Release();
    DeleteRetired();
}

void UniformRing::Release() {
    if (buffer_ && generation_ == gl::LiveGeneration()) retired_.push_back(buffer_);
    // Moving the vector keeps its memory at the same address, so the bytes pointers of earlier
    // blocks still hold.
    if (!copy_.empty()) retiredCopies_.push_back(std::move(copy_));
    copy_.clear();
    buffer_ = 0;
    memory_ = nullptr;
    mapped_ = false;
    segmentSize_ = 0;
}

void UniformRing::Make(std::size_t segmentSize) {
    Release();
    generation_ = gl::LiveGeneration();
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    alignment_ = static_cast<std::size_t>(std::max(alignment, 16));
    segmentSize_ = RoundUp(segmentSize, alignment_);
    used_ = 0;
    const auto total = static_cast<GLsizeiptr>(segmentSize_ * static_cast<std::size_t>(segments_));
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
#ifndef __EMSCRIPTEN__
    if (mapWhereOffered_ && HasBufferStorage()) {
        // Persistent allows drawing while the buffer is mapped, and coherent makes writes visible
        // to the GPU without a flush.
        constexpr GLbitfield kFlags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT_EXT | GL_MAP_COHERENT_BIT_EXT;
        glBufferStorageEXT(GL_UNIFORM_BUFFER, total, nullptr, kFlags);
        memory_ = static_cast<std::uint8_t*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, total, kFlags));
        mapped_ = memory_ != nullptr;
    }
#endif
    if (!mapped_) {
        glBufferData(GL_UNIFORM_BUFFER, total, nullptr, GL_DYNAMIC_DRAW);
        // The copy covers all segments, so one offset serves both it and the buffer.
        copy_.assign(static_cast<std::size_t>(total), 0);
        memory_ = copy_.data();
    }
}

void UniformRing::DeleteRetired() {
    if (!retired_.empty() && generation_ == gl::LiveGeneration()) {
        glDeleteBuffers(static_cast<GLsizei>(retired_.size()), retired_.data());
    }
    retired_.clear();
    retiredCopies_.clear();
}

void UniformRing::BeginFrame() {
    DeleteRetired();
    // With two frames in flight there are three segments, used in the order 1, 2, 0.
    segment_ = (segment_ + 1) % segments_;
    used_ = 0;
}

UniformRing::Block UniformRing::Reserve(std::size_t size) {
    if (generation_ != gl::LiveGeneration()) {  // made in a context that is gone
        buffer_ = 0;
        segmentSize_ = 0;
        // Make sets generation_ to the live one, after which DeleteRetired would take these old
        // names for buffers of the new context.
        retired_.clear();
        retiredCopies_.clear();
    }
    // glBindBufferRange accepts only offsets that are multiples of the alignment.
    const std::size_t start = RoundUp(used_, alignment_);
    if (!buffer_ || start + size > segmentSize_) {
        // Blocks reserved earlier this frame stay in the old buffer (and its copy), deleted when the
        // frame is over: deleting a buffer unbinds it, and the driver keeps it while earlier draws
        // need it.
        Make(std::max<std::size_t>({segmentSize_ * 2, size * 4, 64 * 1024}));
        // Runs once more at most: the new segment holds at least four times size and starts empty.
        return Reserve(size);
    }
    used_ = start + size;
    Block block;
    // Segment 2 of 65536 bytes with start 512 gives offset 131584.
    block.offset = segmentSize_ * static_cast<std::size_t>(segment_) + start;
    block.bytes = memory_ + block.offset;
    block.size = size;
    block.buffer = buffer_;
    return block;
}

void UniformRing::Bind(unsigned binding, const Block& block) {
    const auto offset = static_cast<GLintptr>(block.offset);
    const auto size = static_cast<GLsizeiptr>(block.size);
    if (!mapped_) {
        // The block's own buffer, which may be one outgrown since it was reserved.
        glBindBuffer(GL_UNIFORM_BUFFER, block.buffer);
        glBufferSubData(GL_UNIFORM_BUFFER, offset, size, block.bytes);
    }
    glBindBufferRange(GL_UNIFORM_BUFFER, binding, block.buffer, offset, size);
}

}  // namespace ph

#pragma once
// Uniform blocks written every frame (the batches' part arrays) in one buffer cut into a segment
// per frame in flight and one more, so a frame never writes where a frame still being drawn reads.
// Where the driver offers buffer storage the buffer stays mapped and a block is written in place;
// elsewhere a block is written to a copy and sent with one buffer update when it is bound. Uniform
// arrays in the default block would be copied by the driver at every draw instead (a software
// driver takes a new megabyte from the heap for them every few frames).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ph {

class UniformRing {
public:
    // `framesInFlight`: how many frames may still be drawing while the next one is written.
    // `mapped`: false sends every block with a buffer update even where the buffer could be mapped
    // (the path a browser takes).
    explicit UniformRing(int framesInFlight, bool mapped = true);
    ~UniformRing();
    UniformRing(const UniformRing&) = delete;
    UniformRing& operator=(const UniformRing&) = delete;

    struct Block {
        std::uint8_t* bytes = nullptr;  // where to write the block's `size` bytes, until Bind
        std::size_t offset = 0, size = 0;
        unsigned buffer = 0;
    };

    // Moves on to the next frame's segment.
    void BeginFrame();
    // Room for a block of `size` bytes in this frame's segment. Blocks reserved earlier in the
    // frame stay writable and bindable when the ring outgrows its buffer.
    Block Reserve(std::size_t size);
    // Sends the block if it needs sending and binds it to uniform block binding `binding`.
    void Bind(unsigned binding, const Block& block);

private:
    void Make(std::size_t segmentSize);
    void Release();
    void DeleteRetired();

    int segments_;
    bool mapWhereOffered_;
    unsigned buffer_ = 0;
    std::vector<unsigned> retired_;  // outgrown this frame
    std::vector<std::vector<std::uint8_t>> retiredCopies_;
    unsigned generation_ = 0;
    bool mapped_ = false;
    std::uint8_t* memory_ = nullptr;  // the mapped buffer, or the copy of it
    std::vector<std::uint8_t> copy_;  // without buffer storage
    std::size_t segmentSize_ = 0, alignment_ = 256;
    int segment_ = 0;
    std::size_t used_ = 0;  // bytes of this frame's segment taken
};

}  // namespace ph

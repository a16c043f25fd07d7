#pragma once
// The CPU runs at most this many frames ahead of the GPU (the window keeps a fence per frame still
// being drawn), so a driver that queues without limit (llvmpipe offscreen) holds no more. Whatever
// is written every frame takes one buffer or segment more than this, so a frame never writes what a
// frame still being drawn reads.

namespace ph {

inline constexpr int kFramesInFlight = 2;

}  // namespace ph

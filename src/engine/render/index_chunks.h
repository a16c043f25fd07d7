#pragma once
// A triangle list cut into pieces that each go to the driver as one draw of 16-bit indices counted
// from the piece's own first vertex. A software rasteriser (Mesa's llvmpipe) shades such a draw of
// up to 4096 indices in one pass over its vertex range; a longer draw, or one of 32-bit indices, it
// cuts into passes of 1024 indices, and every pass takes a vertex buffer of its own from the heap
// and shades again the vertices that passes share. A GPU takes either form at the same cost.
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace ph {

inline constexpr std::uint32_t kIndicesPerDraw = 4096;

struct IndexChunk {
    std::uint32_t firstVertex = 0;  // where the piece's vertex 0 is in `vertices`
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;  // where its indices start in `indices`
    std::uint32_t indexCount = 0;
};

struct ChunkedTriangles {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<IndexChunk> chunks;
};

// The same triangles, in the same order, in pieces of whole triangles of at most `maxIndices`
// indices (3 to 65535): a vertex that triangles of two pieces share is copied into both.
ChunkedTriangles ChunkTriangles(const std::vector<Vertex>& vertices,
                                const std::vector<std::uint32_t>& indices,
                                std::uint32_t maxIndices = kIndicesPerDraw);

}  // namespace ph

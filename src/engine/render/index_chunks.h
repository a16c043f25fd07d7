#pragma once
// A triangle list drawn as triangle strips cut into pieces that each go to the driver as one draw
// of 16-bit indices counted from the piece's own first vertex. A software rasteriser (Mesa's
// llvmpipe) shades such a draw of up to 4096 indices in one pass over its vertex range; a longer
// draw, or one of 32-bit indices, it cuts into passes of 1024 indices, and every pass takes a vertex
// buffer of its own from the heap and shades again the vertices that passes share. A strip names
// a third to a half of the indices the list does, so the same triangles need fewer passes.
// Strips are joined by degenerate triangles, never by a restart index: llvmpipe draws a strip with
// restarts as one draw per strip. A GPU takes either form at the same cost.
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace ph {

inline constexpr std::uint32_t kIndicesPerDraw = 4096;

struct IndexChunk {
    std::uint32_t firstVertex = 0;  // where the piece's vertex 0 is in `vertices`
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;  // where its strip starts in `indices`
    std::uint32_t indexCount = 0;
    std::uint32_t triangleCount = 0;  // the strip's triangles that are not degenerate
};

struct ChunkedStrips {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<IndexChunk> chunks;
};

// A mesh's triangles as an untextured draw strips them best: corners that differ only in their
// texture coordinates are one (a mesh keeps copies of a corner for its texture's seams: a sphere's
// pole once per segment, the edge where its segments close; the copies differ by rounding only, a
// sine of pi or a zero's sign, so corners are compared on a fine grid), and the triangles are in
// the order that makes long strips. Triangles naming a missing vertex or one corner twice, and a
// trailing part of a triangle, are left out.
std::vector<std::uint32_t> UntexturedStripOrder(const std::vector<Vertex>& vertices,
                                                const std::vector<std::uint32_t>& indices);

// The triangles of a list, in its order, as strips in pieces of at most `maxIndices` (4 to 65535)
// indices, each facing as it did in the list (a strip's odd triangles are read with their first two
// corners swapped, as GL does); the stripifier takes each next triangle from the first eight not
// yet taken. A vertex that triangles of two pieces share is copied into both. Triangles naming a
// missing vertex or one vertex twice, and a trailing part of a triangle, are left out.
ChunkedStrips StripTriangles(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                             std::uint32_t maxIndices = kIndicesPerDraw);

}  // namespace ph

#include "engine/render/index_chunks.h"

#include <algorithm>
#include <cassert>

#include <meshoptimizer.h>

namespace ph {
ChunkedStrips StripTriangles(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                             std::uint32_t maxIndices) {
    assert(maxIndices >= 4 && maxIndices <= 65535 && "a piece holds a strip of 16-bit indices");
    ChunkedStrips out;
    std::vector<std::uint32_t> list;
    list.reserve(indices.size());
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        if (a == b || b == c || a == c) continue;  // covers no pixel
        list.insert(list.end(), {a, b, c});
    }
    if (list.empty()) return out;
    // The optimiser moves on to another triangle only through a shared vertex or, when none is
    // left, to the first triangle of the list not yet taken: meshes keep their order.
    std::vector<std::uint32_t> ordered(list.size());
    meshopt_optimizeVertexCacheStrip(ordered.data(), list.data(), list.size(), vertices.size());
    std::vector<std::uint32_t> strip(meshopt_stripifyBound(ordered.size()));
    strip.resize(meshopt_stripify(strip.data(), ordered.data(), ordered.size(), vertices.size(), 0u));

    out.vertices.reserve(vertices.size());
    out.indices.reserve(strip.size());
    // Which piece last took each source vertex, and as which of its vertices.
    std::vector<std::uint32_t> takenBy(vertices.size(), 0);
    std::vector<std::uint16_t> local(vertices.size(), 0);
    // Pieces of an even length each start at an even place in the strip, so every triangle keeps
    // its parity, and so its facing; each piece after the first repeats its predecessor's last two
    // indices, so every triangle of the strip is in exactly one piece.
    const std::size_t span = maxIndices & ~1u;
    std::uint32_t piece = 0;
    for (std::size_t start = 0; start + 2 < strip.size(); start += span - 2) {
        const std::size_t end = std::min(strip.size(), start + span);
        IndexChunk chunk;
        chunk.firstVertex = static_cast<std::uint32_t>(out.vertices.size());
        chunk.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        chunk.indexCount = static_cast<std::uint32_t>(end - start);
        ++piece;
        for (std::size_t i = start; i < end; ++i) {
            const std::uint32_t source = strip[i];
            if (takenBy[source] != piece) {
                takenBy[source] = piece;
                local[source] = static_cast<std::uint16_t>(chunk.vertexCount++);
                out.vertices.push_back(vertices[source]);
            }
            out.indices.push_back(local[source]);
            if (i >= start + 2 && strip[i] != strip[i - 1] && strip[i] != strip[i - 2] &&
                strip[i - 1] != strip[i - 2])
                ++chunk.triangleCount;
        }
        if (chunk.triangleCount > 0) {
            out.chunks.push_back(chunk);
        } else {  // only joins between strips: nothing to draw
            out.vertices.resize(chunk.firstVertex);
            out.indices.resize(chunk.firstIndex);
        }
        if (end == strip.size()) break;
    }
    return out;
}

}  // namespace ph

#include "engine/render/index_chunks.h"

#include <algorithm>
#include <cassert>

#include <meshoptimizer.h>

namespace ph {
namespace {

// The triangles of indices [begin, end) that cover pixels, in the order that makes long strips.
void AppendMesh(std::size_t vertexCount, const std::vector<std::uint32_t>& indices, std::size_t begin,
                std::size_t end, std::vector<std::uint32_t>& out) {
    const std::size_t first = out.size();
    std::uint32_t lowest = UINT32_MAX, highest = 0;
    for (std::size_t i = begin; i + 3 <= end; i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (a == b || b == c || a == c) continue;
        out.insert(out.end(), {a, b, c});
        lowest = std::min({lowest, a, b, c});
        highest = std::max({highest, a, b, c});
    }
    if (out.size() == first) return;
    // The optimiser keeps a record per vertex: it is given only the mesh's own.
    std::vector<std::uint32_t> mesh(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    for (std::uint32_t& index : mesh) index -= lowest;
    meshopt_optimizeVertexCacheStrip(&out[first], mesh.data(), mesh.size(), highest - lowest + 1);
    for (std::size_t i = first; i < out.size(); ++i) out[i] += lowest;
}

}  // namespace

ChunkedStrips StripTriangles(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                             const std::vector<std::size_t>& meshStarts, std::uint32_t maxIndices) {
    assert(maxIndices >= 4 && maxIndices <= 65535 && "a piece holds a strip of 16-bit indices");
    ChunkedStrips out;
    std::vector<std::uint32_t> list;
    list.reserve(indices.size());
    for (std::size_t m = 0; m <= meshStarts.size(); ++m) {
        const std::size_t begin = m == 0 ? 0 : std::min(meshStarts[m - 1], indices.size());
        const std::size_t end =
            m == meshStarts.size() ? indices.size() : std::min(meshStarts[m], indices.size());
        if (begin < end) AppendMesh(vertices.size(), indices, begin, end, list);
    }
    if (list.empty()) return out;
    std::vector<std::uint32_t> strip(meshopt_stripifyBound(list.size()));
    strip.resize(meshopt_stripify(strip.data(), list.data(), list.size(), vertices.size(), 0u));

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

#include "engine/render/index_chunks.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include <meshoptimizer.h>

namespace ph {
namespace {

bool Drawable(std::size_t vertexCount, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return a < vertexCount && b < vertexCount && c < vertexCount && a != b && b != c && a != c;
}

// The list's whole triangles that name three different vertices the mesh has, each corner taken
// through `corner`, and still three different vertices after it.
template <class Corner>
std::vector<std::uint32_t> DrawableTriangles(std::size_t vertexCount,
                                             const std::vector<std::uint32_t>& indices, Corner corner) {
    std::vector<std::uint32_t> list;
    list.reserve(indices.size());
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (!Drawable(vertexCount, indices[i], indices[i + 1], indices[i + 2])) continue;
        const std::uint32_t a = corner(indices[i]), b = corner(indices[i + 1]), c = corner(indices[i + 2]);
        if (Drawable(vertexCount, a, b, c)) list.insert(list.end(), {a, b, c});
    }
    return list;
}

// For every vertex, the first vertex at its place with its normal.
std::vector<std::uint32_t> FirstCopies(const std::vector<Vertex>& vertices) {
    auto grid = [](float value, float step) { return static_cast<std::int32_t>(std::lround(value / step)); };
    constexpr float kMetres = 1e-5f, kNormal = 1e-4f;
    std::vector<std::array<std::int32_t, 6>> corners(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        corners[i] = {grid(v.position.x, kMetres), grid(v.position.y, kMetres), grid(v.position.z, kMetres),
                      grid(v.normal.x, kNormal),   grid(v.normal.y, kNormal),   grid(v.normal.z, kNormal)};
    }
    std::vector<std::uint32_t> corner(vertices.size());
    const std::size_t count = meshopt_generateVertexRemap(corner.data(), nullptr, vertices.size(),
                                                          corners.data(), corners.size(), sizeof(corners[0]));
    std::vector<std::uint32_t> first(count, UINT32_MAX);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (first[corner[i]] == UINT32_MAX) first[corner[i]] = static_cast<std::uint32_t>(i);
        corner[i] = first[corner[i]];
    }
    return corner;
}

}  // namespace

std::vector<std::uint32_t> UntexturedStripOrder(const std::vector<Vertex>& vertices,
                                                const std::vector<std::uint32_t>& indices) {
    const std::vector<std::uint32_t> first = FirstCopies(vertices);
    const std::vector<std::uint32_t> list =
        DrawableTriangles(vertices.size(), indices, [&](std::uint32_t i) { return first[i]; });
    std::vector<std::uint32_t> ordered(list.size());
    if (!list.empty())
        meshopt_optimizeVertexCacheStrip(ordered.data(), list.data(), list.size(), vertices.size());
    return ordered;
}

ChunkedStrips StripTriangles(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                             std::uint32_t maxIndices) {
    assert(maxIndices >= 4 && maxIndices <= 65535 && "a piece holds a strip of 16-bit indices");
    ChunkedStrips out;
    const std::vector<std::uint32_t> list =
        DrawableTriangles(vertices.size(), indices, [](std::uint32_t i) { return i; });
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

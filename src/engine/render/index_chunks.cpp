#include "engine/render/index_chunks.h"

#include <cassert>

namespace ph {

ChunkedTriangles ChunkTriangles(const std::vector<Vertex>& vertices,
                                const std::vector<std::uint32_t>& indices, std::uint32_t maxIndices) {
    assert(maxIndices >= 3 && maxIndices <= 65535 && "a piece holds whole triangles of 16-bit indices");
    ChunkedTriangles out;
    out.vertices.reserve(vertices.size());
    out.indices.reserve(indices.size());
    // Which piece last took each source vertex, and as which of its vertices.
    std::vector<std::uint32_t> takenBy(vertices.size(), 0);
    std::vector<std::uint16_t> local(vertices.size(), 0);
    IndexChunk chunk;
    std::uint32_t piece = 1;
    auto close = [&] {
        if (chunk.indexCount > 0) out.chunks.push_back(chunk);
        ++piece;
        chunk = IndexChunk{};
        chunk.firstVertex = static_cast<std::uint32_t>(out.vertices.size());
        chunk.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    };
    close();
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t corners[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (corners[0] >= vertices.size() || corners[1] >= vertices.size() || corners[2] >= vertices.size())
            continue;  // a triangle naming a vertex the mesh lacks is left out
        if (chunk.indexCount + 3 > maxIndices) close();
        for (const std::uint32_t source : corners) {
            if (takenBy[source] != piece) {
                takenBy[source] = piece;
                local[source] = static_cast<std::uint16_t>(chunk.vertexCount++);
                out.vertices.push_back(vertices[source]);
            }
            out.indices.push_back(local[source]);
        }
        chunk.indexCount += 3;
    }
    close();
    return out;
}

}  // namespace ph

// Pieces of a triangle list must hold the same triangles in the same order, each piece a valid
// 16-bit draw counted from its own first vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/index_chunks.h"

namespace ph::testing {
namespace {

// A strip of `quads` quads along x, two triangles each, sharing their edge vertices.
void Strip(int quads, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i <= quads; ++i) {
        for (int row = 0; row < 2; ++row) {
            Vertex v;
            v.position = {static_cast<float>(i), static_cast<float>(row), static_cast<float>(base)};
            vertices.push_back(v);
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(quads); ++i) {
        const std::uint32_t a = base + 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
}

std::vector<glm::vec3> Corners(const std::vector<Vertex>& vertices,
                               const std::vector<std::uint32_t>& indices) {
    std::vector<glm::vec3> out;
    for (std::uint32_t i : indices) out.push_back(vertices[i].position);
    return out;
}

std::vector<glm::vec3> Corners(const ChunkedTriangles& pieces) {
    std::vector<glm::vec3> out;
    for (const IndexChunk& c : pieces.chunks) {
        for (std::uint32_t k = 0; k < c.indexCount; ++k)
            out.push_back(pieces.vertices[c.firstVertex + pieces.indices[c.firstIndex + k]].position);
    }
    return out;
}

TEST(IndexChunksTest, PiecesHoldTheSameTrianglesAsValidSixteenBitDraws) {
    struct Case {
        const char* what;
        std::vector<int> meshes;  // quads per strip, strips one after another
        std::uint32_t maxIndices;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"small enough for one piece", {10, 20}, 4096, 1},
        {"exactly one piece full", {682}, 4092, 1},
        {"one mesh larger than a piece", {5000}, 4096, 8},
        {"meshes cut across their ends", {300, 300, 300}, 999, 6},
        {"pieces of a single triangle", {2}, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int quads : c.meshes) Strip(quads, vertices, indices);
        const ChunkedTriangles pieces = ChunkTriangles(vertices, indices, c.maxIndices);

        EXPECT_EQ(pieces.chunks.size(), c.pieces);
        EXPECT_EQ(Corners(pieces), Corners(vertices, indices));
        std::uint32_t nextVertex = 0, nextIndex = 0;
        for (const IndexChunk& chunk : pieces.chunks) {
            EXPECT_EQ(chunk.firstVertex, nextVertex);  // pieces are laid out back to back
            EXPECT_EQ(chunk.firstIndex, nextIndex);
            EXPECT_LE(chunk.indexCount, c.maxIndices);
            EXPECT_EQ(chunk.indexCount % 3, 0u);
            // Vertex 0 is used and no more vertices than indices: the whole range is one pass.
            EXPECT_LE(chunk.vertexCount, chunk.indexCount);
            std::uint16_t lowest = 0xffff, highest = 0;
            for (std::uint32_t k = 0; k < chunk.indexCount; ++k) {
                lowest = std::min(lowest, pieces.indices[chunk.firstIndex + k]);
                highest = std::max(highest, pieces.indices[chunk.firstIndex + k]);
            }
            EXPECT_EQ(lowest, 0);
            EXPECT_EQ(highest + 1u, chunk.vertexCount);
            nextVertex += chunk.vertexCount;
            nextIndex += chunk.indexCount;
        }
        EXPECT_EQ(nextVertex, pieces.vertices.size());
        EXPECT_EQ(nextIndex, pieces.indices.size());
    }
}

TEST(IndexChunksTest, TrianglesNamingMissingVerticesAndATrailingPartAreLeftOut) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Strip(2, vertices, indices);
    const std::vector<std::uint32_t> good = indices;
    indices.insert(indices.begin() + 3, {0, 1, 99});  // a broken triangle between the good ones
    indices.push_back(2);                             // and two indices of an unfinished one
    indices.push_back(3);
    const ChunkedTriangles pieces = ChunkTriangles(vertices, indices);
    EXPECT_EQ(Corners(pieces), Corners(vertices, good));
}

TEST(IndexChunksTest, AnEmptyListHasNoPieces) {
    EXPECT_TRUE(ChunkTriangles({}, {}).chunks.empty());
}

}  // namespace
}  // namespace ph::testing

// The strips of a triangle list, cut into pieces, must draw exactly the list's triangles, each facing
// as it did, every piece a valid 16-bit draw counted from its own first vertex; a mesh's order for
// strips must keep its triangles and their facing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/index_chunks.h"

namespace ph::testing {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

// The same turn of corners, started at the lowest: a triangle and its mirror image stay apart.
Triangle Canonical(Triangle t) {
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

struct Input {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Each vertex carries its own number where the texture coordinates go, so the copies the pieces
// make can be traced back to it.
Input Numbered(Input in) {
    for (std::size_t i = 0; i < in.vertices.size(); ++i) in.vertices[i].uv = {static_cast<float>(i), 0.0f};
    return in;
}

// Meshes one after another, each in the order a batch strips it.
Input Meshes(std::initializer_list<PrimitiveType> types) {
    Input in;
    for (PrimitiveType type : types) {
        const Mesh& mesh = *Mesh::Primitive(type);
        const auto base = static_cast<std::uint32_t>(in.vertices.size());
        in.vertices.insert(in.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (std::uint32_t index : UntexturedStripOrder(mesh.vertices, mesh.indices))
            in.indices.push_back(base + index);
    }
    return Numbered(std::move(in));
}

// A sphere, then triangles no draw can show: one naming a missing vertex, one naming a vertex twice,
// and two indices of an unfinished one.
Input Broken() {
    Input in = Meshes({PrimitiveType::Sphere});
    const auto missing = static_cast<std::uint32_t>(in.vertices.size());
    in.indices.insert(in.indices.begin() + 3, {0, 1, missing});
    in.indices.insert(in.indices.begin() + 6, {2, 2, 5});
    in.indices.insert(in.indices.end(), {2, 3});
    return in;
}

std::vector<Triangle> ListTriangles(const Input& in) {
    std::vector<Triangle> out;
    for (std::size_t i = 0; i + 2 < in.indices.size(); i += 3) {
        const Triangle t{in.indices[i], in.indices[i + 1], in.indices[i + 2]};
        const auto n = static_cast<std::uint32_t>(in.vertices.size());
        if (t[0] >= n || t[1] >= n || t[2] >= n || t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
        out.push_back(Canonical(t));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What GL draws from the pieces, in source vertex numbers: a strip's odd triangles turn the other way.
std::vector<Triangle> DrawnTriangles(const ChunkedStrips& pieces) {
    std::vector<Triangle> out;
    for (const IndexChunk& c : pieces.chunks) {
        auto source = [&](std::uint32_t k) {
            return static_cast<std::uint32_t>(
                pieces.vertices[c.firstVertex + pieces.indices[c.firstIndex + k]].uv.x);
        };
        for (std::uint32_t k = 2; k < c.indexCount; ++k) {
            Triangle t{source(k - 2), source(k - 1), source(k)};
            if (k % 2 == 1) std::swap(t[0], t[1]);
            if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
            out.push_back(Canonical(t));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(IndexChunksTest, PiecesDrawTheListsTrianglesFacingAsTheyDidAsValidSixteenBitStrips) {
    struct Case {
        const char* what;
        std::function<Input()> input;
        std::uint32_t maxIndices;
        double indicesPerTriangle;  // at most, over all pieces (a list takes 3)
    };
    const Case cases[] = {
        {"a sphere", [] { return Meshes({PrimitiveType::Sphere}); }, kIndicesPerDraw, 1.6},
        {"a cube", [] { return Meshes({PrimitiveType::Cube}); }, kIndicesPerDraw, 3.0},
        {"meshes longer than one piece",
         [] {
             return Meshes({PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Sphere,
                            PrimitiveType::Torus, PrimitiveType::Cube, PrimitiveType::Sphere,
                            PrimitiveType::Capsule});
         },
         kIndicesPerDraw, 1.6},
        {"short pieces, cut at odd places in the strip",
         [] {
             return Meshes({PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cone});
         },
         51, 2.0},
        {"the shortest pieces",
         [] {
             return Meshes({PrimitiveType::Cube, PrimitiveType::Quad});
         },
         4, 6.0},
        {"broken input", Broken, kIndicesPerDraw, 1.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Input in = c.input();
        const ChunkedStrips pieces = StripTriangles(in.vertices, in.indices, c.maxIndices);

        const std::vector<Triangle> expected = ListTriangles(in);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(DrawnTriangles(pieces), expected);
        std::uint32_t nextVertex = 0, nextIndex = 0, triangles = 0;
        for (const IndexChunk& chunk : pieces.chunks) {
            EXPECT_EQ(chunk.firstVertex, nextVertex);  // pieces are laid out back to back
            EXPECT_EQ(chunk.firstIndex, nextIndex);
            EXPECT_LE(chunk.indexCount, c.maxIndices);
            // Vertex 0 is used and no more vertices than indices: the whole range is one pass.
            EXPECT_LE(chunk.vertexCount, chunk.indexCount);
            const auto first = pieces.indices.begin() + chunk.firstIndex;
            const auto [lowest, highest] = std::minmax_element(first, first + chunk.indexCount);
            EXPECT_EQ(*lowest, 0);
            EXPECT_EQ(*highest + 1u, chunk.vertexCount);
            EXPECT_GT(chunk.triangleCount, 0u);
            nextVertex += chunk.vertexCount;
            nextIndex += chunk.indexCount;
            triangles += chunk.triangleCount;
        }
        EXPECT_EQ(nextVertex, pieces.vertices.size());
        EXPECT_EQ(nextIndex, pieces.indices.size());
        EXPECT_EQ(triangles, expected.size());  // what a frame counts as drawn
        EXPECT_LE(nextIndex, c.indicesPerTriangle * static_cast<double>(expected.size()));
    }
}

// Where a vertex stands and which way it faces, on a grid coarser than the copies' rounding.
std::array<long, 6> Corner(const Vertex& v) {
    auto grid = [](float value) { return std::lround(value * 1e4f); };
    return {grid(v.position.x), grid(v.position.y), grid(v.position.z),
            grid(v.normal.x),   grid(v.normal.y),   grid(v.normal.z)};
}

TEST(IndexChunksTest, AMeshsStripOrderKeepsItsTrianglesAndJoinsOnlyItsSeamsCopies) {
    struct Case {
        const char* what;
        PrimitiveType type;
        std::size_t corners;  // vertices the order names: the mesh's less the copies joined
    };
    const Case cases[] = {
        {"a sphere: one vertex at each pole, one edge where the segments close", PrimitiveType::Sphere,
         2 + 15 * 24},
        {"a cube: each face's corners face their own way", PrimitiveType::Cube, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mesh& mesh = *Mesh::Primitive(c.type);
        // Broken triangles after the mesh's own: a missing vertex, a vertex twice, a trailing part.
        std::vector<std::uint32_t> indices = mesh.indices;
        const auto missing = static_cast<std::uint32_t>(mesh.vertices.size());
        indices.insert(indices.end(), {0, 1, missing, 2, 2, 5, 3, 4});
        const std::vector<std::uint32_t> order = UntexturedStripOrder(mesh.vertices, indices);

        using Corners = std::array<std::array<long, 6>, 3>;
        auto triangles = [&](const std::vector<std::uint32_t>& list) {
            std::vector<Corners> out;
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
                Corners t{Corner(mesh.vertices[list[i]]), Corner(mesh.vertices[list[i + 1]]),
                          Corner(mesh.vertices[list[i + 2]])};
                std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());  // same turn
                out.push_back(t);
            }
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(triangles(order), triangles(mesh.indices));
        std::vector<std::uint32_t> named = order;
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
        EXPECT_EQ(named.size(), c.corners);
    }
}

TEST(IndexChunksTest, AListWithNothingToDrawHasNoPieces) {
    EXPECT_TRUE(StripTriangles({}, {}).chunks.empty());
    const std::vector<Vertex> three(3);
    EXPECT_TRUE(StripTriangles(three, {0, 1, 1, 0, 1, 7, 2, 1}).chunks.empty());
}

}  // namespace
}  // namespace ph::testing

/*
 * Copies the meshes of many parts into one vertex and one index buffer and draws them piece by
 * piece. In a frame Begin starts the list, parts are added, Gather writes their matrices and
 * material values, and Draw issues the pieces after calling Upload if the list no longer matches
 * the buffers. A part's place in the list ties the two halves together: Upload bakes it into the
 * vertices and Gather writes that part's values at the same array index, so the list must stay
 * unchanged between Gather and Draw.
 */
#include "engine/render/mesh_batch.h"

#include <algorithm>

#include <cstddef>
#include <utility>

#include <glm/gtc/matrix_access.hpp>

#include "engine/object/game_object.h"
#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace ph {

// GL names mean something only in the context that made them. After a context change the same
// numbers may belong to other objects, so they are dropped without a delete call.
MeshBatch::~MeshBatch() {
    if (vbo_ && generation_ == gl::LiveGeneration()) {
        glDeleteVertexArrays(static_cast<GLsizei>(chunkArrays_.size()), chunkArrays_.data());
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

// Sized by the striped looks block, the largest per part at 5 * 16 = 80 bytes against 64 for a
// matrix. A block of 16384 bytes gives 204 parts; 65536 gives 819, cut to 256.
int BatchPartsFor(int blockBytes) {
    return std::clamp(blockBytes / static_cast<int>(BatchLooksBytes(1, true)), kMinBatchParts,
                      kMaxBatchParts);
}

std::size_t BatchModelsBytes(int capacity) {
    return static_cast<std::size_t>(capacity) * sizeof(glm::mat4);
}

std::size_t BatchLooksBytes(int capacity, bool striped) {
    return static_cast<std::size_t>(capacity) * sizeof(glm::vec4) * (striped ? 5 : 2);
}

void MeshBatch::Begin(bool striped, int capacity) {
    parts_.clear();
    capacity_ = static_cast<std::size_t>(std::clamp(capacity, 1, kMaxBatchParts));
    striped_ = striped;
}

// The arrays start `capacity` entries apart, however few parts there are, because the program's
// arrays have that fixed length. With a capacity of 64 the surface values begin at byte 1024 and
// the stripes at 2048. `capacity` must be at least the number of parts; entries past the last part
// are left as they were.
void MeshBatch::Gather(int capacity, std::uint8_t* models, std::uint8_t* looks) const {
    auto* model = reinterpret_cast<glm::mat4*>(models);
    auto* color = reinterpret_cast<glm::vec4*>(looks);
    glm::vec4* surface = color + capacity;
    glm::vec4* stripes = surface + capacity;
    glm::vec4* along = stripes + capacity;
    glm::vec4* across = along + capacity;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        MeshRenderer& part = *parts_[i];
        const MaterialValues& values = part.sharedMaterial()->values();
        const glm::mat4& world = part.transform()->localToWorldMatrix();
        model[i] = world;
        color[i] = values.color;
        surface[i] = values.surface;
        if (!striped_) continue;
        stripes[i] = values.stripes;
        // Bands run across one object axis and wobble along the sum of the others.
        const glm::mat4 inverse = glm::inverse(world);
        // A row of the inverse, dotted with a world position, gives one object-space coordinate.
        // For stripe axis 1, `along` is row 1 and `across` is left with row 0 + row 2.
        along[i] = glm::row(inverse, values.stripeAxis);
        across[i] = glm::row(inverse, 0) + glm::row(inverse, 1) + glm::row(inverse, 2) - along[i];
    }
}

// Order counts, since the part index is baked into the vertices. A different renderer with the
// same mesh at the same place still matches, because nothing else of a renderer is in the buffers.
bool MeshBatch::UpToDate() const {
    if (builtMeshes_.size() != parts_.size() || generation_ != gl::LiveGeneration()) return false;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Mesh* mesh = parts_[i]->mesh.get();
        if (mesh != builtMeshes_[i].get() || mesh->version() != builtVersions_[i]) return false;
    }
    return true;
}

void MeshBatch::Draw() {
    if (parts_.empty() || !gl::HasContext()) return;
    if (!UpToDate()) Upload();
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const IndexChunk& chunk = chunks_[i];
        glBindVertexArray(chunkArrays_[i]);
        // Indices count from the piece's own first vertex, where its vertex array starts, so the
        // inclusive range is 0 to vertexCount - 1. The last argument is a byte offset into the
        // index buffer: firstIndex 300 becomes 600.
        glDrawRangeElements(GL_TRIANGLE_STRIP, 0, chunk.vertexCount - 1,
                            static_cast<GLsizei>(chunk.indexCount), GL_UNSIGNED_SHORT,
                            reinterpret_cast<void*>(std::size_t{chunk.firstIndex} * sizeof(std::uint16_t)));
        gl::CountDraw(chunk.triangleCount);
    }
}

// The standard vertex layout, with the part's index where a mesh keeps its texture coordinates:
// batched parts are untextured.
void MeshBatch::Upload() {
    if (generation_ != gl::LiveGeneration()) {  // made in a context that is gone
        vbo_ = ibo_ = 0;
        chunkArrays_.clear();
    }
    if (!vbo_) {
        generation_ = gl::LiveGeneration();
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    builtMeshes_.clear();
    builtVersions_.clear();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const std::shared_ptr<Mesh>& mesh = parts_[i]->mesh;
        builtMeshes_.push_back(mesh);
        builtVersions_.push_back(mesh->version());
        // Shifts the mesh's indices past the vertices already gathered: after a 24-vertex mesh,
        // index 5 of the next becomes 29.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (Vertex v : mesh->vertices) {
            v.uv = glm::vec2(static_cast<float>(i), 0.0f);
            vertices.push_back(v);
        }
        for (std::uint32_t index : mesh->untexturedStripOrder()) indices.push_back(base + index);
    }
    ChunkedStrips pieces = StripTriangles(vertices, indices);
    // llvmpipe draws a piece in one pass only when its indices end before the buffer does.
    pieces.indices.push_back(0);

    const auto have = static_cast<GLsizei>(chunkArrays_.size());
    const auto need = static_cast<GLsizei>(pieces.chunks.size());
    // Surplus arrays are deleted before the resize drops their names. Going from 5 pieces to 3
    // deletes the last two; going from 3 to 5 keeps three and generates two.
    if (need < have) glDeleteVertexArrays(have - need, chunkArrays_.data() + need);
    chunkArrays_.resize(pieces.chunks.size());
    if (need > have) glGenVertexArrays(need - have, chunkArrays_.data() + have);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pieces.vertices.size() * sizeof(Vertex)),
                 pieces.vertices.data(), GL_STATIC_DRAW);
    // Each vertex array records its own index buffer binding and, through the attribute layout,
    // the array buffer bound at that moment, so vbo_ has to be bound before this loop.
    for (std::size_t i = 0; i < pieces.chunks.size(); ++i) {
        glBindVertexArray(chunkArrays_[i]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        DescribeVertexLayout(pieces.chunks[i].firstVertex);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pieces.indices.size() * sizeof(std::uint16_t)),
                 pieces.indices.data(), GL_STATIC_DRAW);
    chunks_ = std::move(pieces.chunks);
}

// With the built lists empty, UpToDate fails for the next non-empty list, so Draw uploads again
// into the GL buffers kept here.
void MeshBatch::Forget() {
    parts_.clear();
    builtMeshes_.clear();
    builtVersions_.clear();
}

}  // namespace ph

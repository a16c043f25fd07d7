#pragma once
// Opaque parts drawn together with one set of uniforms. The parts' meshes are copied once into one
// vertex and index buffer, each vertex carrying its part's index, and drawn as triangle strips in
// pieces of 16-bit indices (engine/render/index_chunks.h); each frame the parts' world matrices and
// material values go to the program as arrays in two uniform blocks. The buffers, strips included, are made
// again only when the meshes in them change (another part, another mesh, a mesh marked changed), not when the
// parts move or recolour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/index_chunks.h"

namespace ph {

class Mesh;
class MeshRenderer;

// The most parts a batch holds. A renderer takes as many as its driver's uniform blocks hold: the
// vertex block takes a matrix per part and the fragment block up to five vectors per part.
inline constexpr int kMaxBatchParts = 256;
inline constexpr int kMinBatchParts = 32;
// Striped parts are few (a tabby's fur): their batches hold fewer. A block of uniforms stays bound
// after the frame's last batch, and a software driver copies it once more into the next frame,
// so the striped batch, drawn last, keeps that copy small.
inline constexpr int kStripedBatchParts = 64;
// The parts a batch may hold on a driver whose uniform blocks hold this many bytes.
int BatchPartsFor(int blockBytes);

// The batch programs' uniform blocks and the buffer bindings they read.
inline constexpr unsigned kBatchModelsBinding = 0;  // "BatchModels": a matrix per part
inline constexpr unsigned kBatchLooksBinding = 1;   // "BatchLooks": the fragment arrays, one after another

// Bytes of the two blocks of a program whose arrays hold `capacity` parts (std140: a matrix takes
// 64 bytes, a vector 16). "BatchModels" holds the parts' world matrices; "BatchLooks" their
// colours and surface values (rim, gloss, emission, stripe scale), and for striped batches the
// stripe colours and amounts and the object-space rows the bands follow, each an array of
// `capacity` after the one before.
std::size_t BatchModelsBytes(int capacity);
std::size_t BatchLooksBytes(int capacity, bool striped);

class MeshBatch {
public:
    MeshBatch() = default;
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // Starts this frame's list of parts, of at most `capacity` (up to kMaxBatchParts).
    void Begin(bool striped, int capacity);
    void Add(MeshRenderer* part) { parts_.push_back(part); }
    bool full() const { return parts_.size() >= capacity_; }
    bool empty() const { return parts_.empty(); }
    bool striped() const { return striped_; }
    const std::vector<MeshRenderer*>& parts() const { return parts_; }

    // Writes this frame's values of the parts, in their order, into the blocks of a program whose
    // arrays hold `capacity` parts.
    void Gather(int capacity, std::uint8_t* models, std::uint8_t* looks) const;
    // Draws every piece (remaking the buffers first if the parts' meshes changed).
    void Draw();

    // Lets go of the meshes of a batch this frame did not need (a scene that went); its buffers
    // are filled again when it is next used.
    void Forget();

private:
    bool UpToDate() const;
    void Upload();

    std::vector<MeshRenderer*> parts_;
    std::size_t capacity_ = kMinBatchParts;
    bool striped_ = false;
    // The meshes the buffers hold, with their versions; held so their addresses stay theirs.
    std::vector<std::shared_ptr<Mesh>> builtMeshes_;
    std::vector<unsigned> builtVersions_;
    std::vector<IndexChunk> chunks_;
    std::vector<unsigned> chunkArrays_;  // a vertex array per piece, its attributes at the piece's vertices
    unsigned vbo_ = 0, ibo_ = 0;
    unsigned generation_ = 0;
};

}  // namespace ph

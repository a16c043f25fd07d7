#pragma once
// Triangle meshes in object space, and the primitive shapes every character and prop is built from.
// Primitive sizes: Cube 1 m edge; Sphere 1 m across; Capsule and Cylinder 2 m tall, 1 m across (along
// Y); Cone 1 m tall, 1 m across the base (base at y = -0.5, tip up); Plane 10 x 10 m on XZ facing +Y;
// Quad 1 x 1 m on XY facing -Z (towards a camera that looks along +Z); Torus 1 m across, 0.3 m thick,
// lying on XZ. Each primitive is built once per level of detail and shared.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ph {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Torus };

// How finely a curved primitive is cut, for the size it is seen at. A sphere is 720 triangles at
// Full (a prop that fills much of a 1080x1920 screen keeps a smooth outline), 288 at High, 120 at
// Medium, 48 at Low and 24 at Tiny (a glint or a spot a few centimetres across). Flat primitives
// are the same at every level.
enum class MeshDetail { Tiny, Low, Medium, High, Full };

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Tells the bound vertex array how the bound array buffer holds `Vertex`es: position at attribute
// 0, normal at 1, texture coordinates at 2 (every program's inputs use these slots), with vertex 0
// of the draws at `firstVertex` of the buffer.
void DescribeVertexLayout(std::size_t firstVertex = 0);

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
    // The 1 m sphere cut for a part flattened along `axis` (0 x, 1 y, 2 z): its poles sit on that
    // axis, so the outline it shows face-on is its full ring of segments (8 at Tiny to 32 at Full,
    // 6 triangles per segment), while the few rings across its thin side show only edge-on.
    static const std::shared_ptr<Mesh>& FlatSphere(MeshDetail detail, int axis);
    // "Cube", "Sphere", ... as in PrimitiveType; null for an unknown name.
    static std::shared_ptr<Mesh> PrimitiveByName(std::string_view name);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Recomputes the bounds and makes the next draw upload the changed data.
    void MarkChanged();
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }
    // Bumped by MarkChanged, so a copy of the data (a batch's buffer) can tell it is out of date.
    unsigned version() const { return version_; }

    // Binds the vertex array of the live context (uploading if needed) and draws all triangles.
    void Draw();

    // The triangles as a batch strips them (engine/render/index_chunks.h: UntexturedStripOrder),
    // made when first asked for after a change: the parts that share a mesh share the work.
    const std::vector<std::uint32_t>& untexturedStripOrder();

private:
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned generation_ = 0;
    unsigned version_ = 0;
    bool dirty_ = true;
    std::vector<std::uint32_t> stripOrder_;
    unsigned stripOrderVersion_ = 0;
    bool stripOrderMade_ = false;
};

}  // namespace ph

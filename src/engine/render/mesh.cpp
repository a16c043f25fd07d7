/*
 * Generates the primitive meshes, caches them, and draws meshes through GL. The shape functions
 * append vertices and triangles through Builder, several of them by revolving a profile about Y;
 * MarkChanged then measures the bounds and flags the GPU copy as stale. Draw does the uploading,
 * so a mesh can be built with no context and reaches the GPU when it is first drawn. Code that
 * edits vertices or indices has to call MarkChanged afterwards, or the old buffers, bounds and
 * strip order stay in use.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>

#include "engine/render/gl.h"
#include "engine/render/index_chunks.h"

namespace ph {
namespace {

constexpr float kPi = glm::pi<float>();

class Builder {
public:
    explicit Builder(Mesh& mesh) : mesh_(mesh) {}
    std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        // The normal must have some length, since normalising a zero vector gives no usable
        // direction. The index returned counts from the start of the mesh, not from this Builder's
        // first vertex.
        mesh_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    // Winds every triangle so its geometric normal agrees with its vertex normals; the renderer can
    // then cull by one fixed front-face rule whatever order a generator produced.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh_.vertices;
        // For corners (0,0,0), (1,0,0), (0,0,1) the cross product is (0,-1,0). With three upward
        // normals the dot product is -3, so b and c are swapped and the triangle faces up.
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const glm::vec3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // The corners must go round the quad in order, in either direction, because the split runs
        // from a to c; Triangle settles the facing.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Mesh& mesh_;
};

void BuildCube(Mesh& m) {
    Builder b(m);
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // u must not be parallel to n, or the cross product would be zero: the two Y faces take X,
        // the others Y. Each face adds four vertices of its own to keep its normal flat, 24 for
        // the cube.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const auto i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const auto i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const auto i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const auto i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.QuadFace(i0, i1, i2, i3);
    }
}

// A surface of revolution around Y from a profile of (radius, y) points with their 2D normals.
struct ProfilePoint {
    float radius, y, nr, ny, v;
};

void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    Builder b(m);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        // Runs up to and including segments: the last vertex lies where the first does but has a
        // texture u of 1 instead of 0, so the closing quad does not run the texture backwards.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            glm::vec3 n(p.nr * ca, p.ny, p.nr * sa);
            // Protects the normalising in Add: a profile point with a zero normal gets one
            // pointing straight up or down.
            if (glm::length(n) < 1e-5f) n = glm::vec3(0, p.ny >= 0 ? 1 : -1, 0);
            b.Add({p.radius * ca, p.y, p.radius * sa}, n, {static_cast<float>(s) / segments, p.v});
        }
    }
    const int ring = segments + 1;
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a ring holds 25 vertices, so r = 2, s = 3 is vertex 53 past base,
            // and its neighbour on the next ring, i3, is 78.
            const auto i0 = base + static_cast<std::uint32_t>(r * ring + s);
            const auto i1 = i0 + 1;
            const auto i2 = i0 + ring + 1;
            const auto i3 = i0 + ring;
            // At a pole one of the quad's triangles has no area: only the other one is made.
            const bool lowPole = profile[r].radius <= 1e-6f, highPole = profile[r + 1].radius <= 1e-6f;
            // Two neighbouring points on the axis span no surface.
            if (lowPole && highPole) continue;
            if (lowPole)
                b.Triangle(i0, i2, i3);
            else if (highPole)
                b.Triangle(i0, i1, i2);
            else
                b.QuadFace(i0, i1, i2, i3);
        }
    }
}

// Makes a disc as a fan round a centre vertex. It adds rim vertices of its own, because those of
// the side carry outward normals and sharing them would shade the edge as if it were rounded. The
// sign of ny picks the side it faces.
void Cap(Mesh& m, float y, float radius, float ny, int segments) {
    Builder b(m);
    const glm::vec3 n(0, ny, 0);
    const auto centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = 0, prev = 0;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const auto i = b.Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
                             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        // The first rim vertex has no predecessor, so triangles begin at s = 1; the last vertex
        // repeats the first position and closes the disc.
        if (s == 0)
            first = i;
        else
            b.Triangle(centre, prev, i);
        prev = i;
    }
    (void)first;
}

// Rings (from pole to pole) and segments (around Y) of the curved primitives, per level of detail.
struct Cuts {
    int rings, segments;
};
Cuts CutsFor(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Tiny:
            return {3, 6};
        case MeshDetail::Low:
            return {4, 8};
        case MeshDetail::Medium:
            return {6, 12};
        case MeshDetail::High:
            return {9, 18};
        case MeshDetail::Full:
            break;
    }
    // Full arrives here by its break, as would a value the switch does not list.
    return {16, 24};
}

void BuildSphere(Mesh& m, Cuts cuts) {
    std::vector<ProfilePoint> profile;
    const int rings = cuts.rings;
    for (int r = 0; r <= rings; ++r) {
        const float t = kPi * static_cast<float>(r) / rings;  // 0 at the bottom pole
        const float nr = std::sin(t), ny = -std::cos(t);
        // The position is the unit normal times 0.5, so the sphere is one unit across. With 16
        // rings, r = 8 gives t = pi / 2: radius 0.5 at y = 0.
        profile.push_back({0.5f * nr, 0.5f * ny, nr, ny, static_cast<float>(r) / rings});
    }
    Revolve(m, profile, cuts.segments);
}

void BuildCapsule(Mesh& m, Cuts cuts) {
    std::vector<ProfilePoint> profile;
    // Whole-number division: 16 rings give 5 steps per hemisphere and 3 give 1. Fewer than 3 would
    // give 0, which the loops divide by; CutsFor goes no lower than 3.
    const int half = cuts.rings / 3;
    for (int r = 0; r <= half; ++r) {  // bottom hemisphere centred at y = -0.5
        const float t = 0.5f * kPi * static_cast<float>(r) / half;
        const float nr = std::sin(t), ny = -std::cos(t);
        profile.push_back({0.5f * nr, -0.5f + 0.5f * ny, nr, ny, 0.25f * r / half});
    }
    // Each hemisphere has its own equator ring, at y = -0.5 and y = 0.5, and Revolve joins the two
    // into the straight side. The texture's v stops at 0.25 below and resumes at 0.75, leaving the
    // middle half to that side.
    for (int r = 0; r <= half; ++r) {  // top hemisphere centred at y = +0.5
        const float t = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / half;
        const float nr = std::sin(t), ny = -std::cos(t);
        profile.push_back({0.5f * nr, 0.5f + 0.5f * ny, nr, ny, 0.75f + 0.25f * r / half});
    }
    Revolve(m, profile, cuts.segments);
}

void BuildCylinder(Mesh& m, Cuts cuts) {
    Revolve(m, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}}, cuts.segments);
    Cap(m, 1.0f, 0.5f, 1.0f, cuts.segments);
    Cap(m, -1.0f, 0.5f, -1.0f, cuts.segments);
}

void BuildCone(Mesh& m, Cuts cuts) {
    // Slant normal of a cone of radius 0.5 and height 1.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The tip is a whole ring of vertices at one place, each with the slant normal of its own
    // angle, which keeps the shading smooth round the cone.
    Revolve(m, {{0.5f, -0.5f, n.x, n.y, 0}, {0.0f, 0.5f, n.x, n.y, 1}}, cuts.segments);
    Cap(m, -0.5f, 0.5f, -1.0f, cuts.segments);
}

void BuildPlane(Mesh& m) {
    Builder b(m);
    const int cells = 10;
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            b.Add({-5.0f + 10.0f * u, 0.0f, -5.0f + 10.0f * v}, {0, 1, 0}, {u, v});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // A row holds 11 vertices, so the cell x = 2, z = 1 has corners 13, 14, 25 and 24 past
            // base.
            const auto i0 = base + static_cast<std::uint32_t>(z * (cells + 1) + x);
            b.QuadFace(i0, i0 + 1, i0 + cells + 2, i0 + cells + 1);
        }
    }
}

void BuildQuad(Mesh& m) {
    Builder b(m);
    // The quad faces -Z, so it is seen from the negative side when back faces are culled.
    const glm::vec3 n(0, 0, -1);
    const auto i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    const auto i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    const auto i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    const auto i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.QuadFace(i0, i1, i2, i3);
}

void BuildTorus(Mesh& m, Cuts cuts) {
    Builder b(m);
    // The floors apply at the coarse levels: Tiny, with 3 rings and 6 segments, becomes 12 by 6,
    // while Full gives 24 by 10.
    const int major = std::max(12, cuts.segments), minor = std::max(6, cuts.rings * 2 / 3);
    // The tube's centre line runs at 0.35 and the tube's radius is 0.15, so the torus is 1 unit
    // across with a hole of 0.4.
    const float R = 0.35f, r = 0.15f;
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= major; ++i) {
        const float a = 2.0f * kPi * i / major;
        const glm::vec3 centre(R * std::cos(a), 0, R * std::sin(a));
        for (int j = 0; j <= minor; ++j) {
            const float t = 2.0f * kPi * j / minor;
            const glm::vec3 n(std::cos(t) * std::cos(a), std::sin(t), std::cos(t) * std::sin(a));
            b.Add(centre + n * r, n, {static_cast<float>(i) / major, static_cast<float>(j) / minor});
        }
    }
    for (int i = 0; i < major; ++i) {
        for (int j = 0; j < minor; ++j) {
            const auto i0 = base + static_cast<std::uint32_t>(i * (minor + 1) + j);
            b.QuadFace(i0, i0 + 1, i0 + minor + 2, i0 + minor + 1);
        }
    }
}

std::shared_ptr<Mesh> Build(PrimitiveType type, MeshDetail detail) {
    auto mesh = std::make_shared<Mesh>();
    const Cuts cuts = CutsFor(detail);
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(*mesh);
            break;
        case PrimitiveType::Sphere:
            BuildSphere(*mesh, cuts);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(*mesh, cuts);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(*mesh, cuts);
            break;
        case PrimitiveType::Cone:
            BuildCone(*mesh, cuts);
            break;
        case PrimitiveType::Plane:
            BuildPlane(*mesh);
            break;
        case PrimitiveType::Quad:
            BuildQuad(*mesh);
            break;
        case PrimitiveType::Torus:
            BuildTorus(*mesh, cuts);
            break;
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

const std::shared_ptr<Mesh>& Mesh::FlatSphere(MeshDetail detail, int axis) {
    static std::array<std::array<std::shared_ptr<Mesh>, 3>, 5> cache;
    axis = std::clamp(axis, 0, 2);
    auto& slot = cache[static_cast<std::size_t>(detail)][static_cast<std::size_t>(axis)];
    if (slot) return slot;
    // Indexed by the detail's number, so it must stay in step with the enum. Only the segments
    // vary; the rings stay at 4.
    static constexpr int kSegments[] = {8, 12, 16, 24, 32};
    auto mesh = std::make_shared<Mesh>();
    BuildSphere(*mesh, {4, kSegments[static_cast<int>(detail)]});
    // Built with its poles on Y; turned (a rotation, so the winding holds) to put them on `axis`.
    for (Vertex& v : mesh->vertices) {
        // The pole (0, 0.5, 0) becomes (0, 0, 0.5) here and (0.5, 0, 0) in the branch below; axis
        // 1 stays as built. Normals must turn with the positions or the lighting would be wrong.
        if (axis == 2) {
            v.position = {v.position.x, -v.position.z, v.position.y};
            v.normal = {v.normal.x, -v.normal.z, v.normal.y};
        } else if (axis == 0) {
            v.position = {v.position.y, -v.position.x, v.position.z};
            v.normal = {v.normal.y, -v.normal.x, v.normal.z};
        }
    }
    mesh->MarkChanged();
    slot = mesh;
    return slot;
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type, MeshDetail detail) {
    // The enum values index these arrays directly, so a new primitive or detail level needs a
    // larger size here. Callers share the cached mesh, and editing it changes it for all of them.
    static std::array<std::array<std::shared_ptr<Mesh>, 5>, 8> cache;
    auto& slot = cache[static_cast<std::size_t>(type)][static_cast<std::size_t>(detail)];
    if (!slot) slot = Build(type, detail);
    return slot;
}

std::shared_ptr<Mesh> Mesh::PrimitiveByName(std::string_view name) {
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},       {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},       {"Torus", PrimitiveType::Torus}};
    for (const auto& [text, type] : kNames) {
        if (text == name) return Primitive(type);
    }
    // Names match exactly, so "cube" also ends here, and the caller has to handle null.
    return nullptr;
}

Mesh::~Mesh() {
    // GL names mean something only in the context that made them; in a later one the same numbers
    // could belong to other objects, so deletion needs the matching generation.
    if (vao_ && generation_ == gl::LiveGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

void Mesh::MarkChanged() {
    // dirty_ makes the next Draw upload, and the version tells untexturedStripOrder that its
    // stored list is old.
    dirty_ = true;
    ++version_;
    if (vertices.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    boundsMin_ = boundsMax_ = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
}

void DescribeVertexLayout(std::size_t firstVertex) {
    // With a buffer bound to GL_ARRAY_BUFFER the pointer arguments are byte offsets into it, so
    // that buffer must be bound before the call. A firstVertex of 10 makes index 0 name the
    // buffer's vertex 10.
    const std::size_t base = firstVertex * sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, uv)));
}

namespace {

// A vertex array with an array and an index buffer of its own, all three left bound, laid out as
// DescribeVertexLayout says.
void MakeIndexedVertexArray(unsigned& vao, unsigned& vbo, unsigned& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // The vertex array has to be bound first, because it records the element buffer binding and
    // the attribute layout made after it.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    DescribeVertexLayout();
}

}  // namespace

const std::vector<std::uint32_t>& Mesh::untexturedStripOrder() {
    // The flag is needed because the version alone cannot tell a list never made from one made at
    // that version; an empty result counts as made too.
    if (!stripOrderMade_ || stripOrderVersion_ != version_) {
        stripOrder_ = UntexturedStripOrder(vertices, indices);
        stripOrderVersion_ = version_;
        stripOrderMade_ = true;
    }
    return stripOrder_;
}

void Mesh::Draw() {
    if (!gl::HasContext() || indices.empty()) return;
    if (generation_ != gl::LiveGeneration()) {
        // The old names are dropped without a GL delete. The new buffers will start empty, so an
        // upload is due even though the mesh itself has not changed.
        vao_ = vbo_ = ibo_ = 0;  // made in a context that is gone
        dirty_ = true;
    }
    if (!vao_) {
        generation_ = gl::LiveGeneration();
        MakeIndexedVertexArray(vao_, vbo_, ibo_);
    } else {
        glBindVertexArray(vao_);
    }
    if (dirty_) {
        // The vertex array remembers its element buffer but not the GL_ARRAY_BUFFER binding, so
        // only this one is bound again before the uploads.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        dirty_ = false;
    }
    // The null pointer means offset 0 in the bound index buffer. The vertex array stays bound
    // afterwards, so code that then binds another element buffer without first changing the vertex
    // array would alter this mesh's.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    gl::CountDraw(static_cast<long long>(indices.size() / 3));
}

}  // namespace ph

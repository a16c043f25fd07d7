#pragma once
// The effects' one way of drawing: camera-facing quads (particles, lightning ribbons, the screen
// flash) collected on the CPU and sent in as few draws as the look and blending allow. Internal to
// the effects folder; GL objects are made on first use in the live context.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace ph {

class ShaderProgram;

enum class QuadLook : int { SoftDisc = 0, Puff = 1, Square = 2, Streak = 3, Sparkle = 4, Glow = 5, Flat = 6 };

struct EffectVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8, straight alpha
};

class QuadBatch {
public:
    static QuadBatch& Shared();
    ~QuadBatch();

    // False (and nothing drawn) without a usable GL context or shader.
    bool Begin(const glm::mat4& viewProj);
    // Corners in order: (u, v) = (0, 0), (1, 0), (1, 1), (0, 1).
    void Add(const glm::vec3& c0, const glm::vec3& c1, const glm::vec3& c2, const glm::vec3& c3,
             std::uint32_t color) {
        vertices_.push_back({c0, {0.0f, 0.0f}, color});
        vertices_.push_back({c1, {1.0f, 0.0f}, color});
        vertices_.push_back({c2, {1.0f, 1.0f}, color});
        vertices_.push_back({c3, {0.0f, 1.0f}, color});
    }
    // Draws what was added with one look and blending, then empties the batch.
    void Flush(QuadLook look, bool additive);
    // Room for this many quads without allocating while adding them.
    void Reserve(std::size_t quads);
    int drawCalls() const { return drawCalls_; }

private:
    QuadBatch();
    bool EnsureGl();

    std::vector<EffectVertex> vertices_;
    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
    int drawCalls_ = 0;
};

}  // namespace ph

/*
 * Collects quads as CPU vertices and streams them to GL in indexed draws. Begin empties the batch,
 * makes sure the shader and buffers exist for the live context and sets the camera matrix; quads
 * are then added, and Flush draws them with one look and one blend mode. Several rounds of adding
 * and flushing can follow one Begin. The GL names are valid only for the context whose generation
 * number was stored with them, so setup, drawing and destruction all compare that number first.
 */
#include "engine/effects/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/shader.h"

namespace ph {
namespace {

// One index buffer serves every draw: quads are sent in chunks of at most this many.
constexpr std::size_t kQuadsPerDraw = 16000;

// Applies only the camera matrix, so corners must already be in world space; that lets quads from
// differently placed objects share a draw.
const char* const kVertex = R"(#version 300 es
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Each look is a small analytic shape over the quad, so no textures have to be made or shipped.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform int uLook;
out vec4 fragColor;
void main() {
    vec2 q = vUv * 2.0 - 1.0;
    float r = length(q);
    vec3 rgb = vColor.rgb;
    float a = 1.0;
    if (uLook == 0) {            // soft disc
        a = 1.0 - smoothstep(0.15, 1.0, r);
    } else if (uLook == 1) {     // puff: a round cartoon ball of smoke, lit from the upper left
        a = 1.0 - smoothstep(0.8, 0.98, r);
        float light = clamp(1.0 - length(q - vec2(-0.35, 0.4)) * 0.6, 0.0, 1.0);
        rgb *= 0.8 + 0.24 * light;
    } else if (uLook == 2) {     // square with soft edges: paper
        float edge = max(abs(q.x), abs(q.y));
        a = 1.0 - smoothstep(0.82, 1.0, edge);
        rgb *= 0.9 + 0.1 * q.y;
    } else if (uLook == 3) {     // streak: bright head, fading tail
        a = (1.0 - smoothstep(0.1, 1.0, abs(q.x))) * smoothstep(-1.0, 0.7, q.y);
    } else if (uLook == 4) {     // sparkle: a four-pointed star round a hot core
        float core = exp(-r * r * 9.0);
        float rays = max(exp(-abs(q.x) * 16.0) * (1.0 - abs(q.y)), exp(-abs(q.y) * 16.0) * (1.0 - abs(q.x)));
        a = clamp(core + rays, 0.0, 1.0);
        rgb = mix(rgb, vec3(1.0), core * 0.8);
    } else if (uLook == 5) {     // glow across a ribbon's width
        float d = abs(q.x);
        a = exp(-d * d * 5.0) - 0.007;
    }
    fragColor = vec4(rgb, clamp(a, 0.0, 1.0) * vColor.a);
}
)";

}  // namespace

QuadBatch& QuadBatch::Shared() {
    static QuadBatch batch;
    return batch;
}

QuadBatch::QuadBatch() {
    vertices_.reserve(4 * 1024);
}

QuadBatch::~QuadBatch() {
    // Names from a lost context must not be deleted in a new one, where the same numbers may
    // belong to other objects. Zero means setup was never attempted.
    if (generation_ != 0 && generation_ == gl::LiveGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

// The count is for the whole batch, including quads already added, at four vertices each.
void QuadBatch::Reserve(std::size_t quads) {
    if (vertices_.capacity() < quads * 4) vertices_.reserve(quads * 4);
}

bool QuadBatch::EnsureGl() {
    if (!gl::HasContext()) return false;
    if (generation_ == gl::LiveGeneration() && program_) return true;
    // A failed build is remembered for this context, so the shader is not compiled and the error
    // not logged again on each Begin; a new context gets a fresh try.
    if (failed_ && generation_ == gl::LiveGeneration()) return false;
    // A new context: what the old one held is gone with it.
    generation_ = gl::LiveGeneration();
    program_ = std::make_unique<ShaderProgram>();
    std::string error;
    if (!program_->Build("effects", kVertex, kFragment, &error)) {
        Debug::LogError(error);
        program_.reset();
        failed_ = true;
        return false;
    }
    failed_ = false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The shader source fixes no locations, so 0, 2 and 3 have to match those the built program
    // uses for aPosition, aUv and aColor.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales each byte from 0..255 to 0..1, so the packed colour reaches the shader as a
    // normal vec4.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    std::vector<std::uint16_t> indices(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        // 16000 quads use vertices 0 to 63999, which fits 16 bits; beyond 16384 quads the index
        // would wrap. Quad 1 becomes 4, 5, 6 and 4, 6, 7, two triangles sharing a diagonal.
        const auto v = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {
            v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
            v, static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The vertex array records this binding, so it must be bound while vao_ is; Flush then binds
    // only the vertex array to get the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

bool QuadBatch::Begin(const glm::mat4& viewProj) {
    // Quads left over from an earlier round without a Flush are discarded here, and drawCalls_
    // counts from this point.
    vertices_.clear();
    drawCalls_ = 0;
    if (!EnsureGl()) return false;
    program_->Use();
    program_->Set("uViewProj", viewProj);
    return true;
}

void QuadBatch::Flush(QuadLook look, bool additive) {
    if (vertices_.empty() || !program_ || generation_ != gl::LiveGeneration()) {
        // Quads can be added even after Begin returned false, so they are dropped here rather than
        // piling up.
        vertices_.clear();
        return;
    }
    program_->Use();
    // A look of 6 matches no branch in the fragment shader, leaving the plain vertex colour over
    // the whole quad.
    program_->Set("uLook", static_cast<int>(look));
    // Blending stays enabled on return. Depth and culling are not touched, so they remain the
    // caller's choice.
    glEnable(GL_BLEND);
    if (additive) {
        // Adds colour times alpha, so 0.8 at alpha 0.5 adds 0.4, and leaves the target's own alpha
        // as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage builds up properly: 0.5 over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t quads = vertices_.size() / 4;
    // 40000 quads go out as 16000, 16000 and 8000. Each chunk is uploaded to the start of the
    // buffer, so the same indices from 0 serve them all, and respecifying the storage lets the
    // driver avoid waiting for the previous draw.
    for (std::size_t first = 0; first < quads; first += kQuadsPerDraw) {
        const std::size_t count = std::min(kQuadsPerDraw, quads - first);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 4 * sizeof(EffectVertex)),
                     vertices_.data() + first * 4, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        gl::CountDraw(static_cast<long long>(count * 2));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace ph

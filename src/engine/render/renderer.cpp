#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/frames_in_flight.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_batch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/stream_buffer.h"
#include "engine/render/texture.h"
#include "engine/render/uniform_ring.h"
#include "engine/render/window.h"

namespace ph {
namespace {

// A built-in program with the locations of its uniforms, looked up once when it is built (-1 for
// the ones it does not have, which GL ignores).
struct SceneProgram {
    ShaderProgram program;
    struct Uniforms {
        int viewProj, cameraPos, lightDir, lightColor, ambientSky, ambientGround, mainTex, texTransform;
        int model, normalMatrix, fillY, objectY, colour, topColor, rim, horizonColor, boundsY;
        int color, gloss, emission, stripes, stripeColor, stripeScale, along, across, opacity;
        int invViewProj, top, horizon;
    } u{};
    unsigned cameraStamp = 0;  // the camera whose shared values this program holds

    void Locate() {
        program.Use();
        auto at = [&](const char* name) { return program.Location(name); };
        u = {at("uViewProj"),   at("uCameraPos"),     at("uLightDir"),    at("uLightColor"),
             at("uAmbientSky"), at("uAmbientGround"), at("uMainTex"),     at("uTexTransform"),
             at("uModel"),      at("uNormalMatrix"),  at("uFillY"),       at("uObjectY"),
             at("_Colour"),     at("_TopColor"),      at("_Rim"),         at("_HorizonColor"),
             at("uBoundsY"),    at("_Color"),         at("_Gloss"),       at("_Emission"),
             at("_Stripes"),    at("_StripeColor"),   at("_StripeScale"), at("uAlong"),
             at("uAcross"),     at("uOpacity"),       at("uInvViewProj"), at("uTop"),
             at("uHorizon")};
        program.BindBlock("BatchModels", kBatchModelsBinding);
        program.BindBlock("BatchLooks", kBatchLooksBinding);
    }
};

void Set(int location, float v) {
    glUniform1f(location, v);
}
void Set(int location, const glm::vec2& v) {
    glUniform2fv(location, 1, glm::value_ptr(v));
}
void Set(int location, const glm::vec3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}
void Set(int location, const glm::vec4& v) {
    glUniform4fv(location, 1, glm::value_ptr(v));
}
void Set(int location, const glm::mat3& m) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void Set(int location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

// Object space is read back from the world position with rows of the inverse model matrix.
glm::vec4 ObjectRow(const glm::mat4& model, int axis) {
    return glm::row(glm::inverse(model), axis);
}

}  // namespace

// What the camera being drawn sets in every program it uses.
struct Renderer::CameraState {
    glm::mat4 viewProj{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 lightDir[4];
    glm::vec3 lightColor[4];
    int lightCount = 0;
    unsigned stamp = 0;
};

struct Renderer::Programs {
    // Made on first use, per number of lights (0..4) and option: [lights][striped][textured].
    SceneProgram lit[5][2][2];
    // Untextured opaque Lit parts drawn together: [lights][striped].
    SceneProgram litBatch[5][2];
    SceneProgram liquid[5];
    SceneProgram unlit, skyMaterial, sky, shadow;
    CameraState camera;
    int batchParts = kMinBatchParts;  // what the driver's uniform blocks let a batch hold
    int PartsOf(bool striped) const {
        return striped ? std::min(batchParts, kStripedBatchParts) : batchParts;
    }
    SceneProgram* current = nullptr;
    bool reported = false;

    // Builds the program on first use; false (reported once) if the driver refuses it.
    bool Ensure(SceneProgram& program, std::string* error);
    SceneProgram* For(const Material& material);
    SceneProgram* ForBatch(bool striped);
    // Makes `program` current with the camera's shared values.
    void Use(SceneProgram& program);
};

bool Renderer::Programs::Ensure(SceneProgram& sp, std::string* error) {
    if (sp.program.valid()) return true;
    using namespace shaders;
    // Which program this is, by its place in Programs.
    std::string label;
    std::string vertex = kMeshVertex;
    std::string fragment;
    if (&sp == &unlit)
        label = "Unlit", fragment = kUnlitFragment;
    else if (&sp == &skyMaterial)
        label = "Sky", fragment = kSkyMaterialFragment;
    else if (&sp == &sky)
        label = "sky clear", vertex = kSkyVertex, fragment = kSkyFragment;
    else if (&sp == &shadow)
        label = "blob shadow", vertex = kShadowVertex, fragment = kShadowFragment;
    for (int lights = 0; lights <= 4 && fragment.empty(); ++lights) {
        if (&sp == &liquid[lights]) label = "Liquid", fragment = LiquidFragment(lights);
        for (int striped = 0; striped < 2; ++striped) {
            if (&sp == &litBatch[lights][striped]) {
                label = "Lit batch", vertex = MeshBatchVertex(PartsOf(striped != 0));
                fragment = LitBatchFragment(lights, striped != 0, PartsOf(striped != 0));
            }
            for (int textured = 0; textured < 2; ++textured) {
                if (&sp == &lit[lights][striped][textured]) {
                    label = "Lit", fragment = LitFragment(lights, striped != 0, textured != 0);
                }
            }
        }
    }
    std::string failure;
    if (!sp.program.Build(label, vertex.c_str(), fragment.c_str(), &failure)) {
        if (error) *error = failure;
        // Built-in shaders either compile on a conforming driver or never will: report once.
        if (!reported) Debug::LogError(failure);
        reported = true;
        return false;
    }
    sp.Locate();
    current = nullptr;  // Locate made it current
    return true;
}

SceneProgram* Renderer::Programs::For(const Material& material) {
    const int lights = camera.lightCount;
    SceneProgram* program = nullptr;
    switch (material.shader.kind()) {
        case ShaderKind::Unlit:
            program = &unlit;
            break;
        case ShaderKind::Sky:
            program = &skyMaterial;
            break;
        case ShaderKind::Liquid:
            program = &liquid[lights];
            break;
        case ShaderKind::Lit:
            program = &lit[lights][material.values().stripes.w > 0.0f ? 1 : 0][material.mainTexture ? 1 : 0];
            break;
    }
    return Ensure(*program, nullptr) ? program : nullptr;
}

SceneProgram* Renderer::Programs::ForBatch(bool striped) {
    SceneProgram* program = &litBatch[camera.lightCount][striped ? 1 : 0];
    return Ensure(*program, nullptr) ? program : nullptr;
}

void Renderer::Programs::Use(SceneProgram& sp) {
    if (current != &sp) {
        sp.program.Use();
        current = &sp;
    }
    if (sp.cameraStamp == camera.stamp) return;
    sp.cameraStamp = camera.stamp;
    const SceneProgram::Uniforms& u = sp.u;
    Set(u.viewProj, camera.viewProj);
    Set(u.cameraPos, camera.position);
    if (camera.lightCount > 0) {
        glUniform3fv(u.lightDir, camera.lightCount, &camera.lightDir[0].x);
        glUniform3fv(u.lightColor, camera.lightCount, &camera.lightColor[0].x);
    }
    Set(u.ambientSky, RenderSettings::ambientSkyColor.rgb());
    Set(u.ambientGround, RenderSettings::ambientGroundColor.rgb());
    glUniform1i(u.mainTex, 0);
}

Renderer::Renderer(Window& window) : window_(window) {}

Renderer::~Renderer() {
    if (emptyVao_ && gl::HasContext()) glDeleteVertexArrays(1, &emptyVao_);
}

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string* error) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

bool Renderer::Init(std::string* error) {
    (void)error;
    programs_ = std::make_unique<Programs>();
    GLint blockBytes = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    programs_->batchParts = BatchPartsFor(blockBytes);
    batchBlocks_ = std::make_unique<UniformRing>(kFramesInFlight);
    shadowBuffer_ = std::make_unique<StreamBuffer>([] { DescribeVertexLayout(); });
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

int Renderer::batchParts(bool striped) const {
    return programs_->PartsOf(striped);
}

bool Renderer::PrepareScenePrograms(std::string* error) {
    // Batched Lit parts (for a key and a fill light, as the scenes are lit) are what nearly every
    // 3D frame draws.
    return programs_->Ensure(programs_->litBatch[2][0], error);
}

void Renderer::RunSlot(FrameSlot slot) {
    if (slot == FrameSlot::Render) DrawFrame();
}

void Renderer::DrawFrame() {
    const long long drawsBefore = gl::counters().drawCalls;
    window_.BindFrameTarget();
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    programs_->current = nullptr;  // other code may have used programs since the last frame
    batchBlocks_->BeginFrame();
    Camera::allCameras(cameras_);
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // By index, without a copy: a pass may add or remove passes while it runs.
    for (std::size_t i = 0; i < RenderPass::All().size(); ++i) RenderPass::All()[i]->BeginFrame();
    if (batchLists_.size() < cameras_.size()) batchLists_.resize(cameras_.size());
    for (std::size_t i = 0; i < cameras_.size(); ++i) DrawCamera(*cameras_[i], batchLists_[i]);
    DrawScreenPasses();
    window_.Present();
    drawCalls_ = static_cast<int>(gl::counters().drawCalls - drawsBefore);
}

void Renderer::DrawCamera(Camera& camera, BatchList& batches) {
    SetUpCamera(camera);
    Clear(camera);
    DrawOpaque(camera, batches);
    DrawShadows(camera);
    DrawBlended();
    DrawWorldPasses(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The camera's matrices and up to four lights, handed to each program once per camera.
void Renderer::SetUpCamera(Camera& camera) {
    CameraState& state = programs_->camera;
    state.viewProj = camera.projectionMatrix() * camera.viewMatrix();
    state.position = camera.transform()->position();
    state.lightCount = 0;
    for (Light* light : Light::allLights()) {
        if (state.lightCount == 4) break;
        state.lightDir[state.lightCount] = glm::normalize(light->transform()->forward());
        state.lightColor[state.lightCount] = light->color.rgb() * light->intensity;
        ++state.lightCount;
    }
    ++state.stamp;
}

void Renderer::Clear(const Camera& camera) {
    Programs& p = *programs_;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox: {
            glClear(GL_DEPTH_BUFFER_BIT);
            if (!p.Ensure(p.sky, nullptr)) break;
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            p.sky.program.Use();
            p.current = &p.sky;
            Set(p.sky.u.invViewProj, glm::inverse(p.camera.viewProj));
            Set(p.sky.u.top, RenderSettings::skyTopColor.rgb());
            Set(p.sky.u.horizon, RenderSettings::skyHorizonColor.rgb());
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            gl::CountDraw(1);
            break;
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound counter-clockwise about their outward normals; the camera's mirrored
    // (+X right, +Z forward) view turns that clockwise on screen.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
}

namespace {
// Untextured opaque Lit parts can share a draw: their values travel as arrays.
bool Batchable(const Material& material) {
    return material.shader.kind() == ShaderKind::Lit && !material.mainTexture;
}
}  // namespace

// Opaque meshes in the order they were enabled (the depth buffer sorts them; keeping the order keeps
// which of two coincident surfaces wins where it matters). Batchable parts go into one draw per
// program, up to kMaxBatchParts: a plain and a striped batch fill side by side (a tabby's fur and
// its eyes take turns), and both are drawn before the next mesh that is drawn alone. Blended meshes
// are kept for later.
void Renderer::DrawOpaque(const Camera& camera, BatchList& batches) {
    transparent_.clear();
    std::size_t used = 0;
    MeshBatch* open[2] = {nullptr, nullptr};  // plain, striped
    auto flush = [&](int which) {
        if (open[which]) DrawBatch(*open[which]);
        open[which] = nullptr;
    };
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        if (!renderer->mesh || !renderer->sharedMaterial() || !camera.Sees(renderer->gameObject()->layer))
            continue;
        const Material& material = *renderer->sharedMaterial();
        const ShaderKind kind = material.shader.kind();
        if (material.values().color.a < 0.999f && kind != ShaderKind::Liquid && kind != ShaderKind::Sky) {
            transparent_.push_back(renderer);
            continue;
        }
        if (!Batchable(material)) {
            flush(0);
            flush(1);
            DrawMesh(*renderer);
            continue;
        }
        const int striped = material.values().stripes.w > 0.0f ? 1 : 0;
        if (open[striped] && open[striped]->full()) flush(striped);
        if (!open[striped]) {
            if (used == batches.size()) batches.push_back(std::make_unique<MeshBatch>());
            open[striped] = batches[used++].get();
            open[striped]->Begin(striped != 0, programs_->PartsOf(striped != 0));
        }
        open[striped]->Add(renderer);
    }
    flush(0);
    flush(1);
    for (std::size_t i = used; i < batches.size(); ++i) batches[i]->Forget();
}

void Renderer::DrawBatch(MeshBatch& batch) {
    Programs& p = *programs_;
    SceneProgram* sp = p.ForBatch(batch.striped());
    if (!sp) return;
    p.Use(*sp);
    const bool striped = batch.striped();
    // The blocks are as large as the program's arrays (a bound range may not be shorter); only
    // the parts' entries are written.
    const int capacity = p.PartsOf(striped);
    const UniformRing::Block models = batchBlocks_->Reserve(BatchModelsBytes(capacity));
    const UniformRing::Block looks = batchBlocks_->Reserve(BatchLooksBytes(capacity, striped));
    batch.Gather(capacity, models.bytes, looks.bytes);
    batchBlocks_->Bind(kBatchModelsBinding, models);
    batchBlocks_->Bind(kBatchLooksBinding, looks);
    batch.Draw();
}

// Blob shadows: soft dark discs on the floor, blended over it, never written to depth.
void Renderer::DrawShadows(const Camera& camera) {
    Programs& p = *programs_;
    const auto& shadows = BlobShadow::allShadows();
    bool anyShadow = !shadows.empty();
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        anyShadow = anyShadow || (renderer->castBlobShadow && camera.Sees(renderer->gameObject()->layer));
    }
    if (!anyShadow || !p.Ensure(p.shadow, nullptr)) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    p.Use(p.shadow);
    // Every disc of the frame in one draw, in the order they were placed.
    const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
    shadowVertices_.clear();
    auto disc = [&](glm::vec3 at, glm::vec2 size, float ground, float opacity) {
        const glm::mat4 model =
            glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(at.x, ground + 0.004f, at.z)),
                                   glm::radians(90.0f), glm::vec3(1, 0, 0)),
                       glm::vec3(size.x, size.y, 1.0f));
        for (std::uint32_t index : quad.indices) {
            const Vertex& corner = quad.vertices[index];
            // The quad's uv, 0..1, becomes -1..1 across the disc.
            shadowVertices_.push_back({glm::vec3(model * glm::vec4(corner.position, 1.0f)),
                                       glm::vec3(opacity, 0.0f, 0.0f), corner.uv * 2.0f - 1.0f});
        }
    };
    for (BlobShadow* blob : shadows) {
        if (!camera.Sees(blob->gameObject()->layer)) continue;
        disc(blob->transform()->position(), blob->size, blob->groundHeight, blob->opacity);
    }
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        if (!renderer->castBlobShadow || !renderer->mesh || !camera.Sees(renderer->gameObject()->layer))
            continue;
        const glm::vec3 extent =
            (renderer->mesh->boundsMax() - renderer->mesh->boundsMin()) * renderer->transform()->lossyScale();
        const glm::vec3 at = renderer->transform()->position();
        // Higher objects cast fainter shadows, so a jump reads at a glance.
        const float fade = std::clamp(1.0f - at.y * 0.35f, 0.25f, 1.0f);
        disc(at, glm::vec2(std::abs(extent.x), std::abs(extent.z)) * 1.25f, 0.0f, 0.4f * fade);
    }
    if (!shadowVertices_.empty()) {
        shadowBuffer_->Upload(shadowVertices_.data(), shadowVertices_.size());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowVertices_.size()));
        gl::CountDraw(static_cast<long long>(shadowVertices_.size() / 3));
    }
    glEnable(GL_CULL_FACE);
}

// Blended meshes back to front, over everything opaque, without writing depth.
void Renderer::DrawBlended() {
    if (transparent_.empty()) return;
    const glm::vec3 eye = programs_->camera.position;
    std::sort(transparent_.begin(), transparent_.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        return glm::distance(a->transform()->position(), eye) >
               glm::distance(b->transform()->position(), eye);
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (MeshRenderer* renderer : transparent_) DrawMesh(*renderer);
}

// Passes of other modules (particles, lightning) draw over the scene, depth-tested.
void Renderer::DrawWorldPasses(Camera& camera) {
    if (RenderPass::All().empty()) return;
    const CameraState& state = programs_->camera;
    RenderView view;
    view.camera = &camera;
    view.viewProj = state.viewProj;
    view.position = state.position;
    const Transform& eye = *camera.transform();
    view.right = eye.right();
    view.up = eye.up();
    view.forward = eye.forward();
    view.cullingMask = camera.cullingMask;
    for (std::size_t i = 0; i < RenderPass::All().size(); ++i) RenderPass::All()[i]->DrawWorld(view);
    programs_->current = nullptr;  // the passes used programs of their own
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Once over the whole drawable after every camera: full-screen effects, then the UI.
void Renderer::DrawScreenPasses() {
    if (RenderPass::All().empty()) return;
    for (std::size_t i = 0; i < RenderPass::All().size(); ++i) {
        RenderPass::All()[i]->DrawScreen(window_.drawableWidth(), window_.drawableHeight());
    }
    programs_->current = nullptr;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawMesh(MeshRenderer& renderer) {
    Programs& p = *programs_;
    Material& material = *renderer.sharedMaterial();
    Mesh& mesh = *renderer.mesh;
    SceneProgram* sp = p.For(material);
    if (!sp) return;
    p.Use(*sp);
    const SceneProgram::Uniforms& u = sp->u;
    const glm::mat4& model = renderer.transform()->localToWorldMatrix();
    Set(u.model, model);
    Set(u.normalMatrix, glm::transpose(glm::inverse(glm::mat3(model))));
    const MaterialValues& values = material.values();
    switch (material.shader.kind()) {
        case ShaderKind::Liquid: {
            const float fill = std::clamp(values.fillAmount, 0.0f, 1.0f);
            const float lo = mesh.boundsMin().y, hi = mesh.boundsMax().y;
            // An empty container hides the liquid entirely rather than leaving a sliver at the bottom.
            Set(u.fillY, fill <= 0.0f ? lo - 1.0f : lo + (hi - lo) * fill);
            Set(u.objectY, ObjectRow(model, 1));
            Set(u.colour, values.liquidColour);
            Set(u.topColor, values.topColor);
            Set(u.rim, values.surface.x);
            glDisable(GL_CULL_FACE);
            mesh.Draw();
            glEnable(GL_CULL_FACE);
            return;
        }
        case ShaderKind::Sky: {
            Set(u.topColor, values.hasTopColor ? values.topColor : RenderSettings::skyTopColor.vec4());
            Set(u.horizonColor,
                values.hasHorizonColor ? values.horizonColor : RenderSettings::skyHorizonColor.vec4());
            Set(u.boundsY, glm::vec2(mesh.boundsMin().y, mesh.boundsMax().y));
            Set(u.objectY, ObjectRow(model, 1));
            mesh.Draw();
            return;
        }
        case ShaderKind::Unlit:
        case ShaderKind::Lit:
            break;
    }
    const bool unlit = material.shader.kind() == ShaderKind::Unlit;
    if (material.mainTexture || unlit) {
        Texture2D* texture = material.mainTexture ? material.mainTexture.get() : Texture2D::White().get();
        glBindTexture(GL_TEXTURE_2D, texture->Handle());
        Set(u.texTransform, glm::vec4(material.mainTextureOffset, material.mainTextureScale));
    } else {
        Set(u.texTransform, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    }
    Set(u.color, values.color);
    if (unlit) {
        mesh.Draw();
        return;
    }
    Set(u.rim, values.surface.x);
    Set(u.gloss, values.surface.y);
    Set(u.emission, values.surface.z);
    if (values.stripes.w > 0.0f) {
        Set(u.stripes, values.stripes.w);
        Set(u.stripeColor, glm::vec4(glm::vec3(values.stripes), 1.0f));
        Set(u.stripeScale, values.surface.w);
        // Bands run across one object axis (0 x, 1 y, 2 z) and wobble along the sum of the others.
        const glm::mat4 inverse = glm::inverse(model);
        const glm::vec4 along = glm::row(inverse, values.stripeAxis);
        Set(u.along, along);
        Set(u.across, glm::row(inverse, 0) + glm::row(inverse, 1) + glm::row(inverse, 2) - along);
    }
    mesh.Draw();
}

bool Renderer::SaveScreenshot(const std::string& pngPath, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    const std::filesystem::path path(pngPath);
    std::error_code ec;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec)) {
        return fail(fmt::format("[render] cannot write screenshot {}: the folder {} does not exist", pngPath,
                                path.parent_path().string()));
    }
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!window_.ReadPixels(rgba, w, h)) return fail("[render] cannot read the frame back for a screenshot");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(fmt::format("[render] cannot make a screenshot surface: {}", SDL_GetError()));
    std::string why;
    const bool saved = SavePng(surface, pngPath, &why);
    SDL_FreeSurface(surface);
    if (!saved) return fail(fmt::format("[render] cannot write screenshot {}: {}", pngPath, why));
    return true;
}

}  // namespace ph

#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_painter.h"

namespace ph {
namespace {

struct Ids {
    int color = Material::PropertyToID("_Color");
    int rim = Material::PropertyToID("_Rim");
    int gloss = Material::PropertyToID("_Gloss");
    int emission = Material::PropertyToID("_Emission");
    int stripes = Material::PropertyToID("_Stripes");
    int stripeColor = Material::PropertyToID("_StripeColor");
    int stripeScale = Material::PropertyToID("_StripeScale");
    int stripeAxis = Material::PropertyToID("_StripeAxis");
    int fill = Material::PropertyToID("_FillAmount");
    int colour = Material::PropertyToID("_Colour");
    int topColor = Material::PropertyToID("_TopColor");
    int horizonColor = Material::PropertyToID("_HorizonColor");
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// Which program state has been set for the camera being drawn.
struct CameraState {
    glm::mat4 viewProj{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 lightDir[4];
    glm::vec3 lightColor[4];
    int lightCount = 0;
    unsigned stamp = 0;
};

}  // namespace

struct Renderer::Programs {
    // Made on first use, per number of lights (0..4) and option: [lights][striped][textured].
    ShaderProgram lit[5][2][2];
    ShaderProgram liquid[5];
    ShaderProgram unlit, skyMaterial, sky, shadow;
    CameraState camera;
    unsigned stamp = 0;
    bool reported = false;
};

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
    programs_ = std::make_unique<Programs>();
    // Lit (for a key and a fill light, as the scenes are lit) is what nearly every frame needs, so its
    // errors surface at start-up; the other programs are built on first use (a software driver's
    // compile time is start-up time).
    if (!Ensure(programs_->lit[2][0][0], error)) return false;
    painter_ = std::make_unique<UiPainter>();
    if (!painter_->Init(error)) return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

bool Renderer::Ensure(ShaderProgram& program, std::string* error) {
    if (program.valid()) return true;
    Programs& p = *programs_;
    using namespace shaders;
    // Which program this is, by its place in Programs.
    std::string label;
    const char* vertex = kMeshVertex;
    std::string fragment;
    if (&program == &p.unlit) label = "Unlit", fragment = kUnlitFragment;
    else if (&program == &p.skyMaterial) label = "Sky", fragment = kSkyMaterialFragment;
    else if (&program == &p.sky) label = "sky clear", vertex = kSkyVertex, fragment = kSkyFragment;
    else if (&program == &p.shadow) label = "blob shadow", fragment = kShadowFragment;
    for (int lights = 0; lights <= 4 && fragment.empty(); ++lights) {
        if (&program == &p.liquid[lights]) label = "Liquid", fragment = LiquidFragment(lights);
        for (int striped = 0; striped < 2; ++striped) {
            for (int textured = 0; textured < 2; ++textured) {
                if (&program == &p.lit[lights][striped][textured]) {
                    label = "Lit", fragment = LitFragment(lights, striped != 0, textured != 0);
                }
            }
        }
    }
    std::string failure;
    const bool ok = program.Build(label, vertex, fragment.c_str(), &failure);
    if (!ok) {
        if (error) *error = failure;
        // Built-in shaders either compile on a conforming driver or never will: report once.
        if (!p.reported) Debug::LogError(failure);
        p.reported = true;
    }
    return ok;
}

void Renderer::RunSlot(FrameSlot slot) {
    if (slot == FrameSlot::Render) DrawFrame();
}

std::uint64_t Renderer::textRasterizations() { return TextRasterizer::count(); }

int Renderer::AddOverlay(Overlay overlay) {
    const int id = nextOverlay_++;
    overlays_.push_back({id, std::move(overlay)});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

ShaderProgram* Renderer::ProgramFor(const Material& material) {
    Programs& p = *programs_;
    static const int stripes = Material::PropertyToID("_Stripes");
    const int lights = p.camera.lightCount;
    ShaderProgram* program = &p.lit[lights][material.GetFloat(stripes) > 0.0f ? 1 : 0][material.mainTexture ? 1 : 0];
    if (material.shader == "Unlit") program = &p.unlit;
    else if (material.shader == "Sky") program = &p.skyMaterial;
    else if (material.shader == "Liquid") program = &p.liquid[lights];
    return Ensure(*program, nullptr) ? program : nullptr;
}

void Renderer::DrawFrame() {
    drawCalls_ = 0;
    window_.BindFrameTarget();
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    CollectUi();
    for (Camera* camera : cameras) DrawCamera(*camera);
    if (!RenderPass::All().empty()) {
        // By index, without a copy: a pass may add or remove passes while it draws.
        for (std::size_t i = 0; i < RenderPass::All().size(); ++i) {
            RenderPass::All()[i]->DrawScreen(window_.drawableWidth(), window_.drawableHeight());
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    DrawUi();
    window_.Present();
}

void Renderer::DrawCamera(Camera& camera) {
    Programs& p = *programs_;
    const Ids& ids = PropertyIds();
    CameraState& state = p.camera;
    state.viewProj = camera.projectionMatrix() * camera.viewMatrix();
    state.position = camera.transform()->position();
    state.lightCount = 0;
    for (Light* light : Light::allLights()) {
        if (state.lightCount == 4) break;
        state.lightDir[state.lightCount] = glm::normalize(light->transform()->forward());
        state.lightColor[state.lightCount] = light->color.rgb() * light->intensity;
        ++state.lightCount;
    }
    ++p.stamp;

    // Clear.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Skybox: {
            glClear(GL_DEPTH_BUFFER_BIT);
            if (!Ensure(p.sky, nullptr)) break;
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            p.sky.Use();
            p.sky.Set("uInvViewProj", glm::inverse(state.viewProj));
            p.sky.Set("uTop", RenderSettings::skyTopColor.rgb());
            p.sky.Set("uHorizon", RenderSettings::skyHorizonColor.rgb());
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++drawCalls_;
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

    auto setCommon = [&](ShaderProgram& program) {
        program.Set("uViewProj", state.viewProj);
        program.Set("uCameraPos", state.position);
        if (state.lightCount > 0) {
            glUniform3fv(program.Location("uLightDir"), state.lightCount, &state.lightDir[0].x);
            glUniform3fv(program.Location("uLightColor"), state.lightCount, &state.lightColor[0].x);
        }
        program.Set("uAmbientSky", RenderSettings::ambientSkyColor.rgb());
        program.Set("uAmbientGround", RenderSettings::ambientGroundColor.rgb());
        program.Set("uMainTex", 0);
        program.Set("uTexTransform", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    };
    // Object space is read back from the world position with rows of the inverse model matrix.
    auto objectRow = [](const glm::mat4& model, int axis) { return glm::row(glm::inverse(model), axis); };

    ShaderProgram* current = nullptr;
    auto draw = [&](MeshRenderer& renderer) {
        Material& material = *renderer.sharedMaterial();
        Mesh& mesh = *renderer.mesh;
        ShaderProgram* program = ProgramFor(material);
        if (!program) return;
        if (program != current) {
            program->Use();
            setCommon(*program);
            current = program;
        }
        const glm::mat4 model = renderer.transform()->localToWorldMatrix();
        program->Set("uModel", model);
        program->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
        if (program == &p.liquid[state.lightCount]) {
            const float fill = std::clamp(material.GetFloat(ids.fill), 0.0f, 1.0f);
            const float lo = mesh.boundsMin().y, hi = mesh.boundsMax().y;
            // An empty container hides the liquid entirely rather than leaving a sliver at the bottom.
            program->Set("uFillY", fill <= 0.0f ? lo - 1.0f : lo + (hi - lo) * fill);
            program->Set("uObjectY", objectRow(model, 1));
            program->Set("_Colour", material.GetColor(ids.colour).vec4());
            program->Set("_TopColor", material.GetColor(ids.topColor).vec4());
            program->Set("_Rim", material.GetFloat(ids.rim));
            glDisable(GL_CULL_FACE);
            mesh.Draw();
            glEnable(GL_CULL_FACE);
            ++drawCalls_;
            return;
        }
        if (program == &p.skyMaterial) {
            const bool hasTop = material.HasProperty("_TopColor");
            const bool hasHorizon = material.HasProperty("_HorizonColor");
            program->Set("_TopColor", hasTop ? material.GetColor(ids.topColor).vec4() : RenderSettings::skyTopColor.vec4());
            program->Set("_HorizonColor", hasHorizon ? material.GetColor(ids.horizonColor).vec4()
                                                     : RenderSettings::skyHorizonColor.vec4());
            program->Set("uBoundsY", glm::vec2(mesh.boundsMin().y, mesh.boundsMax().y));
            program->Set("uObjectY", objectRow(model, 1));
            mesh.Draw();
            ++drawCalls_;
            return;
        }
        if (material.mainTexture || program == &p.unlit) {
            Texture2D* texture = material.mainTexture ? material.mainTexture.get() : Texture2D::White().get();
            glBindTexture(GL_TEXTURE_2D, texture->Handle());
            program->Set("uTexTransform", glm::vec4(material.mainTextureOffset, material.mainTextureScale));
        }
        program->Set("_Color", material.color().vec4());
        if (program == &p.unlit) {
            mesh.Draw();
            ++drawCalls_;
            return;
        }
        program->Set("_Rim", material.GetFloat(ids.rim));
        program->Set("_Gloss", material.GetFloat(ids.gloss));
        program->Set("_Emission", material.GetFloat(ids.emission));
        if (material.GetFloat(ids.stripes) > 0.0f) {
            program->Set("_Stripes", material.GetFloat(ids.stripes));
            program->Set("_StripeColor", material.GetColor(ids.stripeColor).vec4());
            program->Set("_StripeScale", material.GetFloat(ids.stripeScale));
            // Bands run across one object axis (0 x, 1 y, 2 z) and wobble along the sum of the others.
            const float axisValue = material.GetFloat(ids.stripeAxis);
            const int axis = axisValue < 0.5f ? 0 : (axisValue < 1.5f ? 1 : 2);
            const glm::mat4 inverse = glm::inverse(model);
            const glm::vec4 along = glm::row(inverse, axis);
            program->Set("uAlong", along);
            program->Set("uAcross", glm::row(inverse, 0) + glm::row(inverse, 1) + glm::row(inverse, 2) - along);
        }
        mesh.Draw();
        ++drawCalls_;
    };

    // Opaque first, in any order; the depth buffer sorts them.
    transparent_.clear();
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        if (!renderer->mesh || !renderer->sharedMaterial() || !camera.Sees(renderer->gameObject()->layer)) continue;
        const Material& material = *renderer->sharedMaterial();
        if (material.color().a < 0.999f && material.shader != "Liquid" && material.shader != "Sky") {
            transparent_.push_back(renderer);
            continue;
        }
        draw(*renderer);
    }

    // Blob shadows: soft dark discs on the floor, blended over it, never written to depth.
    const auto& shadows = BlobShadow::allShadows();
    bool anyShadow = !shadows.empty();
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        anyShadow = anyShadow || (renderer->castBlobShadow && camera.Sees(renderer->gameObject()->layer));
    }
    if (anyShadow && Ensure(p.shadow, nullptr)) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        p.shadow.Use();
        current = &p.shadow;
        p.shadow.Set("uViewProj", state.viewProj);
        p.shadow.Set("uNormalMatrix", glm::mat3(1.0f));
        // The quad's uv, 0..1, becomes -1..1 across the disc.
        p.shadow.Set("uTexTransform", glm::vec4(-1.0f, -1.0f, 2.0f, 2.0f));
        Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
        auto disc = [&](glm::vec3 at, glm::vec2 size, float ground, float opacity) {
            const glm::mat4 model = glm::scale(
                glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(at.x, ground + 0.004f, at.z)),
                            glm::radians(90.0f), glm::vec3(1, 0, 0)),
                glm::vec3(size.x, size.y, 1.0f));
            p.shadow.Set("uModel", model);
            p.shadow.Set("uOpacity", opacity);
            quad.Draw();
            ++drawCalls_;
        };
        for (BlobShadow* shadow : shadows) {
            if (!camera.Sees(shadow->gameObject()->layer)) continue;
            disc(shadow->transform()->position(), shadow->size, shadow->groundHeight, shadow->opacity);
        }
        for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
            if (!renderer->castBlobShadow || !renderer->mesh || !camera.Sees(renderer->gameObject()->layer)) continue;
            const glm::vec3 extent = (renderer->mesh->boundsMax() - renderer->mesh->boundsMin()) *
                                     renderer->transform()->lossyScale();
            const glm::vec3 at = renderer->transform()->position();
            // Higher objects cast fainter shadows, so a jump reads at a glance.
            const float fade = std::clamp(1.0f - at.y * 0.35f, 0.25f, 1.0f);
            disc(at, glm::vec2(std::abs(extent.x), std::abs(extent.z)) * 1.25f, 0.0f, 0.4f * fade);
        }
        glEnable(GL_CULL_FACE);
    }

    if (!transparent_.empty()) {
        const glm::vec3 eye = state.position;
        std::sort(transparent_.begin(), transparent_.end(), [&](MeshRenderer* a, MeshRenderer* b) {
            return glm::distance(a->transform()->position(), eye) > glm::distance(b->transform()->position(), eye);
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        current = nullptr;
        for (MeshRenderer* renderer : transparent_) draw(*renderer);
    }

    // Passes of other modules (particles, lightning) draw over the scene, depth-tested.
    if (!RenderPass::All().empty()) {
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
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::CollectUi() {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    ui_.resize(canvases.size());
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        ui_[i].elements.clear();
        canvases[i]->Collect(ui_[i].elements);
        ui_[i].scale = canvases[i]->scaleFactor();
        // Texts that changed start rasterising now, on a worker, while the 3D pass is drawn.
        for (const UiElement& e : ui_[i].elements) e.graphic->Prepare(ui_[i].scale);
    }
}

void Renderer::DrawUi() {
    if (ui_.empty() && overlays_.empty()) return;
    painter_->Begin(window_.drawableWidth(), window_.drawableHeight());
    for (const CanvasDraw& canvas : ui_) Canvas::Paint(canvas.elements, *painter_, canvas.scale);
    for (const OverlayEntry& overlay : std::vector<OverlayEntry>(overlays_)) overlay.draw(*painter_);
    painter_->End();
    drawCalls_ += painter_->drawCallsLastFrame();
    glDisable(GL_BLEND);
}

void Renderer::ReleaseCaches() { painter_->ReleaseTextCache(); }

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
    const int result = IMG_SavePNG(surface, pngPath.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) return fail(fmt::format("[render] cannot write screenshot {}: {}", pngPath, IMG_GetError()));
    return true;
}

}  // namespace ph

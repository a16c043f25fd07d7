#include "engine/render/window.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define PAWHAVEN_EPOXY_ASKS_FOR_GLX 1
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace ph {
namespace {

int g_samples = 0;  // 0: 4 on a GPU, none on a software rasteriser

// Mesa's CPU rasterisers pay for multisampling on every pixel of every frame, and the game's round
// shapes and pre-smoothed UI textures look fine without it at phone sizes.
bool SoftwareRasterizer() {
#ifdef __EMSCRIPTEN__
    // WebGL names every driver "WebKit WebGL"; the real name (SwiftShader in headless browsers) is
    // behind an extension of the context just made. The body is JavaScript, kept from the formatter.
    // clang-format off
    return EM_ASM_INT({
        const info = GLctx.getExtension('WEBGL_debug_renderer_info');
        const name = info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
        return /SwiftShader|llvmpipe|softpipe/i.test(name) ? 1 : 0;
    }) != 0;
    // clang-format on
#else
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name(renderer);
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("SwiftShader") != std::string::npos;
#endif
}

// libepoxy resolves each GL function on its first call, and each time first asks the dynamic loader
// whether GLX is loaded (dlopen with RTLD_NOLOAD, which opens and maps the loader cache and the
// library file again whenever the answer is no). With GLX loaded once, the answer is kept: about 200
// such look-ups, some 10 ms of the first frame on a desktop, become one. An EGL context stays EGL:
// GLX reports no current context of its own.
void KeepGlxLoaded() {
#if PAWHAVEN_EPOXY_ASKS_FOR_GLX
    static void* const glx = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    (void)glx;
#endif
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

void Window::SetMultisampling(int samples) {
    g_samples = std::max(1, samples);
}

std::unique_ptr<Window> Window::Open(DisplayMode mode, int width, int height, std::string* error) {
    if (mode == DisplayMode::Headless) return nullptr;
    if (width <= 0 || height <= 0) {
        SetError(error,
                 fmt::format("[render] window size {}x{} is not usable; give a positive width and height",
                             width, height));
        return nullptr;
    }
    // The offscreen driver must be chosen before video starts; an explicit SDL_VIDEODRIVER wins.
    if (mode == DisplayMode::Offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, fmt::format(
                            "[render] SDL video did not start ({}); run with --headless, or with --offscreen "
                            "when there is no display",
                            SDL_GetError()));
        return nullptr;
    }

    std::unique_ptr<Window> window(new Window());
    window->mode_ = mode;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into our own targets; the window surface only receives the finished image.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mode == DisplayMode::Windowed)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    else
        flags |= SDL_WINDOW_HIDDEN;
    window->window_ =
        SDL_CreateWindow("Pawhaven", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window_) {
        SetError(error, fmt::format(
                            "[render] could not open a {}x{} window ({}); run with --offscreen or --headless",
                            width, height, SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        SetError(error, fmt::format("[render] could not create an OpenGL ES 3.0 context ({}); install Mesa "
                                    "(libgl1-mesa-dri, libegl-mesa0) or run with --headless",
                                    SDL_GetError()));
        return nullptr;  // the destructor closes the window and video
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    KeepGlxLoaded();  // before the first GL call goes through libepoxy
    // A driver that ignored the ES profile request gives desktop GL; ES 3.0 is what we draw with.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        SetError(error,
                 fmt::format("[render] the driver gave {} GL {} instead of OpenGL ES 3.0; install Mesa "
                             "(libgl1-mesa-dri, libegl-mesa0) or run with --headless",
                             epoxy_is_desktop_gl() ? "desktop" : "ES", epoxy_gl_version()));
        return nullptr;
    }
    gl::BeginContext();
    window->samples_ = g_samples;
    if (const char* env = SDL_getenv("PAWHAVEN_MSAA"); env && *env)
        window->samples_ = std::max(1, std::atoi(env));
    if (window->samples_ == 0) window->samples_ = SoftwareRasterizer() ? 1 : 4;
    window->ApplySwapInterval();
    window->OnResized();
    if (!window->resolveFbo_) {
        SetError(error, "[render] could not create the frame buffers; run with --headless");
        return nullptr;
    }
    return window;
}

Window::~Window() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        for (void*& fence : inFlight_) {
            if (fence) glDeleteSync(static_cast<GLsync>(fence));
            fence = nullptr;
        }
        DestroyTargets();
        gl::EndContext();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ApplySwapInterval() {
    if (mode_ == DisplayMode::Offscreen) {
        SDL_GL_SetSwapInterval(0);
    } else if (mode_ == DisplayMode::Windowed && SDL_GL_SetSwapInterval(1) != 0 && !vsyncWarned_) {
        vsyncWarned_ = true;
        Debug::LogWarning("[render] vsync is not available; frames are paced by the frame-rate cap alone");
    }
}

void Window::OnResized() {
    int w = 0, h = 0, pointsW = 0, pointsH = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    w = std::max(1, w);
    h = std::max(1, h);
    const float ratio = pointsW > 0 ? static_cast<float>(w) / static_cast<float>(pointsW) : 1.0f;
    Screen::SetSize(w, h, ratio);
    if (w == width_ && h == height_ && resolveFbo_) return;
    width_ = w;
    height_ = h;
    DestroyTargets();
    std::string error;
    if (!CreateTargets(&error)) Debug::LogError(error);
}

bool Window::CreateTargets(std::string* error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(samples_, static_cast<int>(maxSamples));
    const bool msaa = samples_ > 1;

    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    if (!msaa) {
        glGenRenderbuffers(1, &resolveDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  resolveDepth_);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && msaa) {
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        DestroyTargets();
        SetError(error, fmt::format("[render] the {}x{} frame buffer is incomplete; run with --headless",
                                    width_, height_));
        return false;
    }
    return true;
}

void Window::DestroyTargets() {
    const unsigned fbos[] = {msaaFbo_, resolveFbo_};
    const unsigned rbos[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
    for (unsigned f : fbos) {
        if (f) glDeleteFramebuffers(1, &f);
    }
    for (unsigned r : rbos) {
        if (r) glDeleteRenderbuffers(1, &r);
    }
    msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
}

void Window::BindFrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
    glViewport(0, 0, width_, height_);
}

void Window::Finish() {
    if (gl::HasContext()) glFinish();
}

void Window::Present() {
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (mode_ == DisplayMode::Windowed) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
    ++presented_;
#ifndef __EMSCRIPTEN__
    // Wait for the oldest frame in flight to be drawn before this one takes its place. A browser
    // paces frames itself and refuses any wait (WebGL's longest client wait is zero).
    void*& slot = inFlight_[presented_ % kFramesInFlight];
    if (slot) {
        const GLsync oldest = static_cast<GLsync>(slot);
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(oldest);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

bool Window::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const {
    if (!resolveFbo_) return false;
    w = width_;
    h = height_;
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one; callers get the top row first.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* top = rgba.data() + y * stride;
        std::uint8_t* bottom = rgba.data() + (h - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    return glGetError() == GL_NO_ERROR;
}

}  // namespace ph

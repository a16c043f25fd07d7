#pragma once
// The app's window and its GL ES 3.0 context. Every frame is drawn into a framebuffer object of the
// drawable size (multisampled, then resolved), so pixels can be read back in any mode; Present()
// shows it (windowed) and swaps.
//   Windowed:  a resizable portrait SDL window, high-DPI aware, vsync.
//   Offscreen: SDL's "offscreen" video driver with a real context (EGL, Mesa), no display needed.
//   Headless:  no window and no GL at all; Open returns null without an error.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frames_in_flight.h"

namespace ph {

enum class DisplayMode { Windowed, Offscreen, Headless };

class Window {
public:
    // Multisample anti-aliasing of the frame (1: off; PAWHAVEN_MSAA overrides). Takes effect at the
    // next Open. Default: 4 on a GPU, off on a software rasteriser (Mesa llvmpipe).
    static void SetMultisampling(int samples);

    // Opens the window and its context and sets Screen to the drawable size. On failure returns null
    // and writes one line into *error saying what failed and what to try.
    static std::unique_ptr<Window> Open(DisplayMode mode, int width, int height, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Binds the frame target for drawing; the renderer calls it at the start of each frame.
    void BindFrameTarget();
    // Resolves the frame, shows it (windowed) and swaps.
    void Present();
    // Waits until the GPU has drawn everything asked of it (a first frame counts as shown then).
    void Finish();
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    DisplayMode mode() const { return mode_; }
    SDL_Window* sdl() const { return window_; }
    int samples() const { return samples_; }
    // The last presented frame as RGBA, first row at the top.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const;
    // Vsync for a window, none offscreen. Set at Open and again on return from the background: a
    // phone's GL surface may have been made anew meanwhile, and the setting does not carry over.
    void ApplySwapInterval();
    // Re-reads the drawable size after a resize (or a change of display scale).
    void OnResized();

    // How many frames were presented; tests and the benchmark read it.
    std::uint64_t presentedFrames() const { return presented_; }

private:
    Window() = default;
    bool CreateTargets(std::string* error);
    void DestroyTargets();

    DisplayMode mode_ = DisplayMode::Offscreen;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 4;
    unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    std::uint64_t presented_ = 0;
    bool vsyncWarned_ = false;
    void* inFlight_[kFramesInFlight] = {};  // a fence per frame still being drawn, oldest first
};

}  // namespace ph

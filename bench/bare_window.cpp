// The baseline a game's start-up and memory are measured against: a process that opens an SDL2
// window with an OpenGL ES 3.0 context the way the game does (offscreen driver unless
// SDL_VIDEODRIVER says otherwise), clears and presents. After its first presented frame it prints
// "main_ns", "context_ns" (when its context was made) and "first_frame_ns", each a CLOCK_MONOTONIC time;
// then it keeps presenting at 60 Hz for the seconds asked.
//   bare_window [seconds]      (default 0: exit after the first frame)
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {
long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
}  // namespace

int main(int argc, char** argv) {
    const long long mainNs = MonotonicNs();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    const long long contextNs = MonotonicNs();
    SDL_GL_SetSwapInterval(1);
    auto frame = [&] {
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    };
    frame();
    glFinish();  // presented means drawn
    const long long firstFrameNs = MonotonicNs();
    std::printf("main_ns %lld\ncontext_ns %lld\nfirst_frame_ns %lld\n", mainNs, contextNs, firstFrameNs);
    std::fflush(stdout);
    const long long end = MonotonicNs() + static_cast<long long>(seconds * 1e9);
    while (MonotonicNs() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        frame();
        SDL_Delay(16);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

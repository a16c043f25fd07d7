/* The baseline of bench/web_startup.mjs: the least an SDL2 + WebGL 2 page does to present a frame,
   built with the same emscripten and the same SDL2 as the game. */
#include <SDL.h>
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

static SDL_Window* window;

/* web/library.js: the JavaScript SDL calls by name, as in the game. */
extern void pawhaven_web_keep_sdl_js(void);

static void Frame(void) {
    glClearColor(0.98f, 0.9f, 0.78f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

int main(void) {
    pawhaven_web_keep_sdl_js();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 390, 844,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

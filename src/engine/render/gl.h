#pragma once
// OpenGL ES 3.0 through libepoxy, and the life of the one GL context. GPU objects remember the
// context generation they were made in; after the context is gone they are simply forgotten, so
// nothing calls GL without a context (headless runs, a test that closed its window).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// A WebGL 2 context is OpenGL ES 3.0 by definition: the two questions libepoxy answers on desktop have
// fixed answers in the browser.
inline bool epoxy_is_desktop_gl() {
    return false;
}
inline int epoxy_gl_version() {
    return 30;
}
#else
#include <epoxy/gl.h>
#endif

namespace ph::gl {

// The generation of the live context, 0 when none is current.
unsigned LiveGeneration();
bool HasContext();
// Called by the window when it makes its context current and before it destroys it.
void BeginContext();
void EndContext();

// What the GL calls of this process have been asked to do, counted where the engine makes them
// (meshes, the UI painter, effect batches, texture uploads); the frame statistics read the change.
struct Counters {
    long long drawCalls = 0;
    long long triangles = 0;
    long long textureUploads = 0;
};
const Counters& counters();
void CountDraw(long long triangles);
void CountTextureUpload();

}  // namespace ph::gl

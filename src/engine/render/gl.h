#pragma once
// OpenGL ES 3.0 through libepoxy, and the life of the one GL context. GPU objects remember the
// context generation they were made in; after the context is gone they are simply forgotten, so
// nothing calls GL without a context (headless runs, a test that closed its window).
#include <epoxy/gl.h>

namespace ph::gl {

// The generation of the live context, 0 when none is current.
unsigned LiveGeneration();
bool HasContext();
// Called by the window when it makes its context current and before it destroys it.
void BeginContext();
void EndContext();

}  // namespace ph::gl

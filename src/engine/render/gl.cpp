#include "engine/render/gl.h"

namespace ph::gl {
namespace {
unsigned g_counter = 0;
unsigned g_live = 0;
}  // namespace

unsigned LiveGeneration() { return g_live; }
bool HasContext() { return g_live != 0; }
void BeginContext() { g_live = ++g_counter; }
void EndContext() { g_live = 0; }

}  // namespace ph::gl

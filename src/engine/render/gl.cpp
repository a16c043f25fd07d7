/*
 * Numbers the GL contexts as they begin, and keeps running totals of draws, triangles and uploads.
 */
#include "engine/render/gl.h"

namespace ph::gl {
namespace {
unsigned g_counter = 0;
unsigned g_live = 0;
Counters g_counters;
}  // namespace

const Counters& counters() {
    return g_counters;
}
void CountDraw(long long triangles) {
    ++g_counters.drawCalls;
    g_counters.triangles += triangles;
}
void CountTextureUpload() {
    ++g_counters.textureUploads;
}

unsigned LiveGeneration() {
    return g_live;
}
bool HasContext() {
    return g_live != 0;
}
void BeginContext() {
    // EndContext leaves g_counter alone, so the next context gets a new number.
    g_live = ++g_counter;
}
void EndContext() {
    g_live = 0;
}

}  // namespace ph::gl

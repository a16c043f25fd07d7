/*
 * Keeps the surface size in plain globals, 540 by 960 until SetSize replaces it, and turns
 * non-positive values into 1 so sizes stay positive.
 */
#include "engine/core/screen.h"

namespace ph {
namespace {
int g_width = 540;
int g_height = 960;
float g_pixelRatio = 1.0f;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::pixelRatio() {
    return g_pixelRatio;
}
void Screen::SetSize(int width, int height, float pixelRatio) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
    g_pixelRatio = pixelRatio > 0.0f ? pixelRatio : 1.0f;
}

}  // namespace ph

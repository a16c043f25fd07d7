#pragma once
// The size of the drawable surface in pixels, set by the window (or a test). Screen coordinates
// everywhere in the engine are pixels with the origin at the top-left corner and y pointing down.
namespace ph {

class Screen {
public:
    static int width();
    static int height();
    // Drawable pixels per window point (2 on a high-DPI screen).
    static float pixelRatio();
    static void SetSize(int width, int height, float pixelRatio = 1.0f);
};

}  // namespace ph

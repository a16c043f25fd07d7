#pragma once
// The game's type: DejaVu Sans, regular and bold, opened once per pixel size (and outline width).
// The fonts ship with the game (the build copies them into its data folder) and are read through
// SDL_RWops from SetFontDirectory's folder (a setting), else $PAWHAVEN_FONT_DIR, else data/fonts
// beside the binary, else the build tree's data/fonts; never from the system's font folders.
#include <mutex>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace ph {

class Fonts {
public:
    // Starts SDL_ttf and finds the font files. On failure writes one line naming the folders searched
    // and the package to install; the app then stops with a non-zero status.
    static bool Init(std::string* error);
    static bool ready();
    static void Shutdown();
    // Closes the fonts opened at each size (they open again on the next Get); the files stay read.
    static void CloseSizes();
    static std::size_t openSizes();
    // A folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf; takes effect at the next Init.
    static void SetFontDirectory(std::string folder);
    static const std::string& regularPath();
    static const std::string& boldPath();

    // The font at this pixel size; null before Init or when the file cannot be opened. Call it, and
    // use what it gives, only under Guard: texts may be rasterised on a worker thread.
    static TTF_Font* Get(int pixelSize, bool bold, int outlinePixels = 0);
    // Serialises every use of SDL_ttf and the open fonts.
    [[nodiscard]] static std::unique_lock<std::mutex> Guard();
};

}  // namespace ph

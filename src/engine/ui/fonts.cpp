#include "engine/ui/fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace ph {
namespace {

struct FontState {
    std::string folderSetting;
    std::string regular;
    std::string bold;
    bool ready = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open;

    // A process that ends without Fonts::Shutdown() (a test) still closes its fonts: the map goes
    // with the process's statics, and the fonts it held would be left without an owner.
    ~FontState() {
        for (auto& [key, font] : open) {
            if (font) TTF_CloseFont(font);
        }
    }
};

FontState& State() {
    static FontState state;
    return state;
}

}  // namespace

void Fonts::SetFontDirectory(std::string folder) { State().folderSetting = std::move(folder); }
const std::string& Fonts::regularPath() { return State().regular; }
const std::string& Fonts::boldPath() { return State().bold; }
bool Fonts::ready() { return State().ready; }

bool Fonts::Init(std::string* error) {
    const auto guard = Guard();
    FontState& state = State();
    if (state.ready) return true;
    std::vector<std::string> folders;
    if (!state.folderSetting.empty()) folders.push_back(state.folderSetting);
    if (const char* env = std::getenv("PAWHAVEN_FONT_DIR"); env && *env) folders.emplace_back(env);
    folders.insert(folders.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                   "/usr/share/fonts/TTF", "/usr/local/share/fonts",
                                   "/system/fonts"});
    std::string searched;
    for (const std::string& folder : folders) {
        const std::filesystem::path regular = std::filesystem::path(folder) / "DejaVuSans.ttf";
        const std::filesystem::path bold = std::filesystem::path(folder) / "DejaVuSans-Bold.ttf";
        std::error_code ec;
        if (std::filesystem::is_regular_file(regular, ec) && std::filesystem::is_regular_file(bold, ec)) {
            state.regular = regular.string();
            state.bold = bold.string();
            break;
        }
        searched += (searched.empty() ? "" : ", ") + folder;
    }
    if (state.regular.empty()) {
        if (error) {
            *error = fmt::format("[ui] DejaVu Sans (DejaVuSans.ttf, DejaVuSans-Bold.ttf) was not found in {}; install "
                                 "fonts-dejavu-core or set the font folder",
                                 searched);
        }
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = fmt::format("[ui] SDL_ttf did not start: {}", TTF_GetError());
        return false;
    }
    state.ready = true;
    return true;
}

std::unique_lock<std::mutex> Fonts::Guard() {
    static std::mutex mutex;
    return std::unique_lock<std::mutex>(mutex);
}

void Fonts::Shutdown() {
    const auto guard = Guard();
    FontState& state = State();
    for (auto& [key, font] : state.open) TTF_CloseFont(font);
    state.open.clear();
    if (state.ready && TTF_WasInit()) TTF_Quit();
    state.ready = false;
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, int outlinePixels) {
    FontState& state = State();
    if (!state.ready || pixelSize <= 0) return nullptr;
    const auto key = std::make_tuple(pixelSize, bold, outlinePixels);
    auto it = state.open.find(key);
    if (it != state.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? state.bold : state.regular).c_str(), pixelSize);
    if (!font) {
        Debug::LogError(fmt::format("[ui] could not open {} at {} px: {}", bold ? state.bold : state.regular, pixelSize,
                                    TTF_GetError()));
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    }
    state.open.emplace(key, font);
    return font;
}

}  // namespace ph

#include "engine/ui/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define PAWHAVEN_MAP_FONTS 1
#endif

#include "engine/core/log.h"

namespace ph {
namespace {

// A font file's bytes. Mapped where the system can, so only the pages FreeType reads (the tables and
// the glyphs the game draws) are resident, not the whole file; read into memory elsewhere.
class FontFile {
public:
    FontFile() = default;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() { Close(); }

    bool Open(const std::string& path);
    void Close();
    const void* data() const { return mapped_ ? mapped_ : static_cast<const void*>(bytes_.data()); }
    std::size_t size() const { return mapped_ ? mappedSize_ : bytes_.size(); }

private:
    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::vector<std::uint8_t> bytes_;
};

struct FontState {
    std::string folderSetting;
    std::string regular;
    std::string bold;
    FontFile regularBytes;  // the files, opened once; every size opens from memory
    FontFile boldBytes;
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

void Fonts::SetFontDirectory(std::string folder) {
    State().folderSetting = std::move(folder);
}
const std::string& Fonts::regularPath() {
    return State().regular;
}
const std::string& Fonts::boldPath() {
    return State().bold;
}
bool Fonts::ready() {
    return State().ready;
}

namespace {

// The whole file through SDL_RWops, which reads a phone's app bundle as well as a folder.
bool ReadAsset(const std::string& path, std::vector<std::uint8_t>& bytes);

bool FontFile::Open(const std::string& path) {
    Close();
#if PAWHAVEN_MAP_FONTS
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                mapped_ = at;
                mappedSize_ = static_cast<std::size_t>(info.st_size);
            }
        }
        ::close(fd);
        if (mapped_) return true;
    }
#endif
    return ReadAsset(path, bytes_);
}

void FontFile::Close() {
#if PAWHAVEN_MAP_FONTS
    if (mapped_) ::munmap(mapped_, mappedSize_);
#endif
    mapped_ = nullptr;
    mappedSize_ = 0;
    bytes_ = {};
}

bool ReadAsset(const std::string& path, std::vector<std::uint8_t>& bytes) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const bool read = size > 0 && SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    SDL_RWclose(file);
    if (!read) bytes.clear();
    return read;
}

// Where the game's fonts are: a folder set by a setting or $PAWHAVEN_FONT_DIR, else the data folder
// shipped beside the binary, else (running from a build tree) the one the build filled.
std::vector<std::string> FontFolders(const std::string& setting) {
    std::vector<std::string> folders;
    if (!setting.empty()) folders.push_back(setting);
    if (const char* env = std::getenv("PAWHAVEN_FONT_DIR"); env && *env) folders.emplace_back(env);
#if defined(__ANDROID__)
    folders.emplace_back("fonts");  // the APK's assets
#else
    if (char* base = SDL_GetBasePath()) {
        folders.push_back(std::string(base) + "data/fonts");
        SDL_free(base);
    }
#endif
#ifdef PAWHAVEN_BUILD_DATA_DIR
    folders.emplace_back(PAWHAVEN_BUILD_DATA_DIR "/fonts");
#endif
    return folders;
}

}  // namespace

bool Fonts::Init(std::string* error) {
    const auto guard = Guard();
    FontState& state = State();
    if (state.ready) return true;
    std::string searched;
    for (const std::string& folder : FontFolders(state.folderSetting)) {
        const std::string regular = folder + "/DejaVuSans.ttf";
        const std::string bold = folder + "/DejaVuSans-Bold.ttf";
        if (state.regularBytes.Open(regular) && state.boldBytes.Open(bold)) {
            state.regular = regular;
            state.bold = bold;
            break;
        }
        searched += (searched.empty() ? "" : ", ") + folder;
    }
    if (state.regular.empty()) {
        if (error) {
            *error = fmt::format(
                "[ui] the game's fonts (DejaVuSans.ttf, DejaVuSans-Bold.ttf) were not found in {}; "
                "build the game (it copies them from fonts-dejavu-core) or set the font folder",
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
    state.regular.clear();
    state.bold.clear();
    state.regularBytes.Close();
    state.boldBytes.Close();
}

void Fonts::CloseSizes() {
    const auto guard = Guard();
    FontState& state = State();
    for (auto& [key, font] : state.open) TTF_CloseFont(font);
    state.open.clear();
}

std::size_t Fonts::openSizes() {
    const auto guard = Guard();
    return State().open.size();
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, int outlinePixels) {
    FontState& state = State();
    if (!state.ready || pixelSize <= 0) return nullptr;
    const auto key = std::make_tuple(pixelSize, bold, outlinePixels);
    auto it = state.open.find(key);
    if (it != state.open.end()) return it->second;
    const FontFile& bytes = bold ? state.boldBytes : state.regularBytes;
    TTF_Font* font =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    if (!font) {
        Debug::LogError(fmt::format("[ui] could not open {} at {} px: {}", bold ? state.bold : state.regular,
                                    pixelSize, TTF_GetError()));
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    }
    state.open.emplace(key, font);
    return font;
}

}  // namespace ph

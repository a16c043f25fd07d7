/*
 * Keeps linked shader programs on disk as driver binaries, so a later run can skip compiling them.
 * Key joins the driver's identity, the attribute slots and both sources into one text; Load and
 * Store take that text, hash it into a file name and also keep it whole inside the file. Load
 * returns false on a miss or a refusal, and the caller then compiles, while Store gives up
 * silently. An empty key, an empty folder or a driver without binary formats turns both into
 * no-ops.
 */
#include "engine/render/program_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/render/gl.h"

namespace ph {
namespace {

// Load refuses a file that starts with anything else, so a change to the layout Store writes needs
// a new value here.
constexpr char kMagic[8] = {'P', 'H', 'P', 'R', 'O', 'G', '2', '\n'};
// The attribute slots ShaderProgram binds before linking are part of what a binary holds.
constexpr std::string_view kBindings = "aPosition=0 aNormal=1 aUv=2 aColor=3";

struct State {
    std::optional<std::string> folder;  // set by SetFolder; unset: the default
    std::string defaultFolder;          // resolved on every use: the cache folder may be set later
    unsigned generation = 0;            // context the driver facts below belong to
    std::string driver;
    std::vector<GLint> formats;
    std::uint64_t hits = 0;
};

State& Get() {
    static State state;
    return state;
}

// The environment variable wins over the cache path; "off" gives an empty folder, which disables
// the cache. Unset or empty, it falls through to the application's cache path.
std::string DefaultFolder() {
    const char* own = std::getenv("PAWHAVEN_SHADER_CACHE");
    if (own && *own) return std::string_view(own) == "off" ? std::string() : std::string(own);
    const std::string& cache = Application::temporaryCachePath();
    return cache.empty() ? std::string() : (std::filesystem::path(cache) / "shaders").string();
}

// Driver facts of the live context, read once per context.
State& Driver() {
    State& s = Get();
    if (s.generation == gl::LiveGeneration()) return s;
    s.generation = gl::LiveGeneration();
    auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "");
    };
    s.driver = text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION) + "\n";
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    // A driver that reports no formats leaves this list empty, and Load and Store then return
    // early.
    s.formats.assign(static_cast<std::size_t>(std::max(0, count)), 0);
    if (count > 0) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, s.formats.data());
    return s;
}

// Used for both file names and checksums, so changing either constant makes the existing files
// miss. The unsigned char matters: a negative char would flip the upper bits of the hash as well.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string PathFor(const std::string& key) {
    const std::string& dir = ProgramCache::folder();
    if (dir.empty()) return {};
    // Padded to 16 hex digits, so a hash of 255 gives 00000000000000ff.bin.
    return fmt::format("{}/{:016x}.bin", dir, Fnv1a(key));
}

bool ReadExactly(std::FILE* file, void* out, std::size_t size) {
    return std::fread(out, 1, size, file) == size;
}

}  // namespace

// An empty string counts as set and turns the cache off; only UseDefaultFolder goes back to the
// default.
void ProgramCache::SetFolder(std::string folder) {
    Get().folder = std::move(folder);
}

void ProgramCache::UseDefaultFolder() {
    Get().folder.reset();
}

// The reference points into the shared state, and a later call may overwrite the default behind
// it; copy the string to keep it.
const std::string& ProgramCache::folder() {
    State& s = Get();
    if (s.folder) return *s.folder;
    s.defaultFolder = DefaultFolder();
    return s.defaultFolder;
}

std::uint64_t ProgramCache::hits() {
    return Get().hits;
}

// Returns an empty key without a context, as the driver strings cannot be read then. The section
// markers keep the two sources apart, so text moved from one to the other changes the key.
std::string ProgramCache::Key(std::string_view vertexSource, std::string_view fragmentSource) {
    if (!gl::HasContext()) return {};
    std::string key = Driver().driver;
    key.append(kBindings)
        .append("\n--vertex--\n")
        .append(vertexSource)
        .append("\n--fragment--\n")
        .append(fragmentSource);
    return key;
}

bool ProgramCache::Load(unsigned program, const std::string& key) {
    // The key is tested first, so no driver query is made for the empty key of a missing context.
    if (key.empty() || Driver().formats.empty()) return false;
    const std::string path = PathFor(key);
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Layout: magic, key length and key (a different key with the same hash is a miss), format,
    // length, a checksum of the binary (a damaged file never reaches the driver) and the binary.
    bool ok = false;
    char magic[sizeof kMagic];
    std::uint32_t keyLength = 0, length = 0;
    std::uint64_t checksum = 0;
    GLint format = 0;
    std::vector<char> storedKey, binary;
    // The stored length must equal the expected key's before anything is allocated from it, so a
    // damaged length cannot ask for a huge buffer.
    if (ReadExactly(file, magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof magic) == 0 &&
        ReadExactly(file, &keyLength, sizeof keyLength) && keyLength == key.size()) {
        storedKey.resize(keyLength);
        // The reads follow the file's order and stop at the first failure. The length limit of 64
        // MiB (67108864 bytes, exclusive) bounds the allocation below.
        ok = ReadExactly(file, storedKey.data(), keyLength) &&
             std::memcmp(storedKey.data(), key.data(), keyLength) == 0 &&
             ReadExactly(file, &format, sizeof format) && ReadExactly(file, &length, sizeof length) &&
             length > 0 && length < (64u << 20) && ReadExactly(file, &checksum, sizeof checksum);
        if (ok) {
            binary.resize(length);
            // Expecting the end of the file here refuses one with extra bytes after the binary.
            ok = ReadExactly(file, binary.data(), length) && std::fgetc(file) == EOF &&
                 Fnv1a(std::string_view(binary.data(), binary.size())) == checksum;
        }
    }
    std::fclose(file);
    const std::vector<GLint>& formats = Driver().formats;
    // Only formats the live context lists are handed to the driver; any other would raise a GL
    // error.
    if (!ok || std::find(formats.begin(), formats.end(), format) == formats.end()) return false;
    glProgramBinary(program, static_cast<GLenum>(format), binary.data(), static_cast<GLsizei>(length));
    // The driver reports whether it took the binary through the link status, as it would after an
    // ordinary link.
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        // A rejected binary (another driver build) may leave an error behind; the caller compiles.
        while (glGetError() != GL_NO_ERROR) {
        }
        return false;
    }
    ++Get().hits;
    return true;
}

void ProgramCache::Store(unsigned program, const std::string& key) {
    if (key.empty() || Driver().formats.empty()) return;
    const std::string path = PathFor(key);
    if (path.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A program that failed to link reports a length of 0.
    if (length <= 0) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    // Clears the errors of the failed call, so that a later glGetError elsewhere does not report
    // them.
    if (written <= 0) {
        while (glGetError() != GL_NO_ERROR) {
        }
        return;
    }
    std::error_code ec;
    // An existing folder is no error, and a failure to create one shows up when the file below
    // cannot be opened.
    std::filesystem::create_directories(ProgramCache::folder(), ec);
    // Written aside and renamed into place, so a reader (another process starting) never sees half.
    const std::string temporary = fmt::format("{}.{}.tmp", path, static_cast<long>(getpid()));
    // The process id in the name keeps two processes that store the same program from writing into
    // one temporary file.
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return;
    const auto keyLength = static_cast<std::uint32_t>(key.size());
    const GLint storedFormat = static_cast<GLint>(format);
    // The driver may write fewer bytes than it announced, so the length and checksum cover only
    // `written` bytes.
    const auto storedLength = static_cast<std::uint32_t>(written);
    const std::uint64_t checksum = Fnv1a(std::string_view(binary.data(), storedLength));
    bool ok = std::fwrite(kMagic, 1, sizeof kMagic, file) == sizeof kMagic &&
              std::fwrite(&keyLength, sizeof keyLength, 1, file) == 1 &&
              std::fwrite(key.data(), 1, key.size(), file) == key.size() &&
              std::fwrite(&storedFormat, sizeof storedFormat, 1, file) == 1 &&
              std::fwrite(&storedLength, sizeof storedLength, 1, file) == 1 &&
              std::fwrite(&checksum, sizeof checksum, 1, file) == 1 &&
              std::fwrite(binary.data(), 1, storedLength, file) == storedLength;
    // fclose comes first in the expression so that it runs even after a failed write. Its result
    // counts too, because buffered data may only reach the disk here.
    ok = std::fclose(file) == 0 && ok;
    if (ok) std::filesystem::rename(temporary, path, ec);
    // After a failed write or rename the temporary file is removed; a good rename leaves nothing
    // behind.
    if (!ok || ec) std::filesystem::remove(temporary, ec);
}

}  // namespace ph

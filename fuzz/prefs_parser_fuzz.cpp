// Feeds arbitrary bytes to the saved-progress reader. Besides not crashing, it holds the store to its
// promises: whatever it read, what it writes reads back cleanly and writing it again changes nothing,
// and no warning quotes the player's name or prints a raw byte of the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "fuzz_support.h"
#include "game/state/file_system.h"
#include "game/state/prefs_store.h"

using ph::fuzz::Check;

namespace {

// One file held in memory, so a run touches no disk.
class MemoryFileSystem final : public ph::FileSystem {
public:
    std::string file;
    bool exists = true;

    std::error_code Read(const std::string&, std::string& bytes, std::size_t maxBytes) override {
        if (!exists) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (file.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
        bytes = file;
        return {};
    }
    std::error_code Create(const std::string&, Handle& handle) override {
        pending.clear();
        handle = 3;
        return {};
    }
    std::error_code Write(Handle, std::string_view bytes) override {
        pending.append(bytes);
        return {};
    }
    std::error_code Sync(Handle) override { return {}; }
    std::error_code Close(Handle) override { return {}; }
    std::error_code Rename(const std::string& from, const std::string& to) override {
        // The store writes the main file and, for a damaged one, a copy; only the main file matters.
        if (to.size() >= 9 && to.compare(to.size() - 9, 9, "prefs.dat") == 0) file = pending;
        exists = true;
        return {};
    }
    std::error_code SyncFolder(const std::string&) override { return {}; }
    std::error_code Remove(const std::string&) override { return {}; }

private:
    std::string pending;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ph::Debug::ClearCaptured();

    // The line parser alone: what it read serializes to a line that reads back without a fault and
    // serializes to the same bytes again.
    const std::string_view line = std::string_view(bytes).substr(0, bytes.find('\n'));
    ph::PrefsTable first;
    ph::PrefsStore::ParseLine(line, first);
    std::string written;
    ph::PrefsStore::Serialize(first, written);
    ph::PrefsTable second;
    const int faults = ph::PrefsStore::ParseLine(written, second);
    std::size_t valued = 0;
    for (const auto& [key, value] : first) {
        if (std::holds_alternative<std::monostate>(value)) continue;
        ++valued;
        const auto it = second.find(key);
        Check(it != second.end() && it->second.index() == value.index());
    }
    Check(second.size() == valued);
    Check(written.empty() || faults == 0);
    std::string rewritten;
    ph::PrefsStore::Serialize(second, rewritten);
    Check(rewritten == written);

    // The player's name planted after the fuzzed records, as a sound record or cut short inside its
    // value: no warning about the line may quote it, and no line may hold a raw byte.
    static constexpr std::string_view kName = "Q9zXw7Vt";
    if (bytes.find(kName) == std::string::npos) {
        std::string planted(line);
        planted += size % 2 ? " ; playerName : Q9zXw7Vt : System.String" : " ; playerName : Q9zXw7Vt";
        ph::Debug::ClearCaptured();
        ph::PrefsTable table;
        ph::PrefsStore::ParseLine(planted, table);
        for (const auto& logged : ph::Debug::Captured()) {
            Check(logged.text.find(kName) == std::string::npos);
            for (const char c : logged.text)
                Check(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f);
        }
    }

    // The whole store over the same bytes as a file: gets of every kind on what it found, a flush,
    // and a second run that must find a sound file.
    MemoryFileSystem fs;
    fs.file = bytes;
    ph::PrefsStore store(fs);
    store.SetFolder("/fuzz");
    int n = 0;
    for (const auto& [key, value] : ph::PrefsTable(store.Table())) {
        switch (n++ % 4) {
            case 0:
                store.GetString(key, "d");
                break;
            case 1:
                store.GetInt(key, 1);
                break;
            case 2:
                store.GetFloat(key, 0.5f);
                break;
            default:
                store.GetBool(key, true);
                break;
        }
    }
    store.SetInt("totalCoins", 100);
    Check(store.Flush());
    const ph::PrefsTable saved = store.Table();
    ph::Debug::ClearCaptured();
    store.Reset();
    Check(store.Table().size() == saved.size());
    for (const auto& line : ph::Debug::Captured()) Check(line.level == ph::LogLevel::Info);
    return 0;
}

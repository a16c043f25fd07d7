#pragma once
// The key-value store behind the saved progress: typed values under text keys, held in memory for
// the whole run, read from one file on first use and rewritten whole on every flush.
//
// File format (other tools read it, so it does not change): one line ended by "\n"; records joined
// by " ; "; a record is `key : value : tag`; in key and value every ":" becomes "\:" and then every
// ";" becomes "\;" (the backslash itself is not escaped); tags are System.String, System.Int32,
// System.Single and System.Boolean; floats are written in general form with at most 7 significant
// digits, flags as True/False. Numbers are written and read without the C locale.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "game/state/file_system.h"

namespace ph {

// A stored value. monostate is a key read from the file under a tag this build does not know: it
// holds no value, answers every get with the get's default and is not written back.
using PrefsValue = std::variant<std::monostate, std::string, std::int32_t, float, bool>;
using PrefsTable = std::map<std::string, PrefsValue, std::less<>>;

// A key that remembers where its entry sits in the store's table, for code that sets the same keys
// on every save. It reads and writes exactly like its text.
class PrefsKey {
public:
    explicit PrefsKey(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class PrefsStore;
    std::string name_;
    PrefsValue* slot_ = nullptr;
    std::uint64_t generation_ = 0;  // the table `slot_` belongs to; 0 before the first use
};

class PrefsStore {
public:
    static constexpr std::string_view kFileName = "prefs.dat";
    // Beside the store file, the untouched bytes of a file that was found damaged at start-up.
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // A save holds about 1.5 KB. A file larger than this is moved aside unread and play starts from
    // the defaults; a save that would be larger is not written.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // The longest text value stored (a name or a resource path is a few dozen bytes). A longer one is
    // refused by a set and skipped, as a faulty record, when read.
    static constexpr std::size_t kMaxTextLength = 4096;

    // The store the saved progress goes through.
    static PrefsStore& Shared();

    explicit PrefsStore(FileSystem& fs = RealFileSystem());

    // Set replaces the key's value and its kind; it marks the table changed even for an equal value.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);

    // Get of a missing key stores `defaultValue` (so the next flush writes it) and returns it. A text
    // get answers any stored kind in its written form; the other gets answer `defaultValue` for a
    // value of another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    bool GetBool(std::string_view key, bool defaultValue);

    // The same, through a key that skips the table search after its first use.
    void SetString(PrefsKey& key, std::string_view value);
    void SetInt(PrefsKey& key, std::int32_t value);
    void SetFloat(PrefsKey& key, float value);
    void SetBool(PrefsKey& key, bool value);
    std::string GetString(PrefsKey& key, std::string_view defaultValue);
    std::int32_t GetInt(PrefsKey& key, std::int32_t defaultValue);
    float GetFloat(PrefsKey& key, float defaultValue);
    bool GetBool(PrefsKey& key, bool defaultValue);

    // Writes the whole table if anything changed since the run began. On failure the old file stays
    // as it was, one warning names the file, and the next flush tries again. Returns true on success.
    bool Flush();

    // Forgets the table; the next get or set reads the file again. For tests and tools.
    void Reset();
    // Points the store at `folder` ("" = the app's persistent data folder, read at first use); resets.
    void SetFolder(std::string folder);
    // Where the file operations go; resets. The file system must outlive its use here.
    void SetFileSystem(FileSystem& fs);

    bool changed() const { return changed_; }
    // The store file's path; reading it does not load the table.
    std::string FilePath() const;
    // The table as loaded and changed so far (loads it on first use).
    const PrefsTable& Table();

    // Parses one line of the store file into `table` (later records win). Faulty records are logged
    // and skipped or held without value; the result counts them, so 0 means the line was sound.
    static int ParseLine(std::string_view line, PrefsTable& table);
    // Appends the file line for `table` (without the final line break) to `out`.
    static void Serialize(const PrefsTable& table, std::string& out);
    // The text a stored value is written as (before escaping); empty for no value.
    static void AppendValueText(const PrefsValue& value, std::string& out);
    static std::string_view TypeTag(const PrefsValue& value);

private:
    void EnsureLoaded();
    void Load();
    void KeepDamagedCopy(const std::string& bytes, std::string_view reason);
    // The entry for `key`, added without value when missing (line breaks in the key become spaces).
    PrefsValue& Slot(std::string_view key);
    PrefsValue& Slot(PrefsKey& key);
    void Assign(PrefsValue& slot, PrefsValue&& value);
    void AssignText(PrefsValue& slot, std::string_view key, std::string_view value);
    // A get's answer from `slot`; an entry without value takes the default first.
    std::string TextOf(PrefsValue& slot, std::string_view key, std::string_view defaultValue);
    template <typename T>
    T Typed(PrefsValue& slot, std::string_view key, T defaultValue);

    FileSystem* fs_;
    std::string folderOverride_;
    std::string folder_;
    std::string path_;
    PrefsTable table_;
    std::uint64_t generation_ = 0;
    bool loaded_ = false;
    bool changed_ = false;
    std::string output_;  // reused between flushes so a save does not allocate the line anew
};

}  // namespace ph

/*
 * Keeps typed values in a sorted map and mirrors them to one line of a file. Gets and sets reach
 * an entry through Slot, which loads the file on first use, so even a get can read the disk and
 * add an entry. A set, or a get that stores its default, raises changed_, and Flush then
 * serializes the whole table and replaces the file. Reset drops the table with any unflushed
 * changes and takes a new generation number, which tells a PrefsKey that its remembered entry is
 * gone. Read faults are logged, not returned; callers' defaults fill the gaps.
 */
#include "game/state/prefs_store.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/charconv_compat.h"
#include "engine/core/log.h"

namespace ph {
namespace {

constexpr std::string_view kRecordSeparator = " ; ";
constexpr std::string_view kFieldSeparator = " : ";
constexpr std::string_view kStringTag = "System.String";
constexpr std::string_view kIntTag = "System.Int32";
constexpr std::string_view kFloatTag = "System.Single";
constexpr std::string_view kBoolTag = "System.Boolean";
// Significant digits, not decimals: 0.1f is written as 0.1, while 16777216 becomes 1.677722e+07
// and reads back as 16777220.
constexpr int kFloatDigits = 7;
// Log lines name a key or a tag in at most this many characters; a damaged file can hold anything.
constexpr std::size_t kNamedLength = 40;

// A key or tag as a log line may show it: printable ASCII as it is, any other byte as \xNN, cut
// short. Warnings name keys and tags only, never a value: a value may be the player's name.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string named;
    for (std::size_t i = 0; i < text.size() && i < kNamedLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A quote is shown as \x22 and a backslash as \x5c, so neither can be mistaken for the
        // closing quote of Name or the start of an escape.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            named.push_back(static_cast<char>(c));
        } else {
            named += "\\x";
            named.push_back(kHex[c >> 4]);
            named.push_back(kHex[c & 0xf]);
        }
    }
    if (text.size() > kNamedLength) named.append("...");
    return named;
}

std::string Name(std::string_view text) {
    return "\"" + Printable(text) + "\"";
}

// Replaces every "\<c>" by <c>, left to right.
std::string DropEscapes(std::string_view text, char c) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the backslash so that the next line pushes c itself. Other backslashes stay: with
        // c = ':' the text a\:b\;c becomes a:b\;c.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == c) ++i;
        plain.push_back(text[i]);
    }
    return plain;
}

// Colons first, then semicolons: the reverse of the order they were escaped in.
std::string Unescape(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    return DropEscapes(DropEscapes(text, ':'), ';');
}

std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars reads the C locale's digits whatever the process locale is, and needs the whole text.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    text = TrimSpace(text);
    // from_chars takes no plus sign. One is dropped, but not before a minus, or +-5 would read as
    // -5; ++5 still fails at the second plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // Both tests are needed: 12abc parses without error but stops at the a, and 3000000000 is out
    // of range for a 32-bit integer.
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Lowers the ASCII letters of a alone, so b must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool ParseFlag(std::string_view text, bool& value) {
    text = TrimSpace(text);
    if (EqualsIgnoringCase(text, "true")) {
        value = true;
    } else if (EqualsIgnoringCase(text, "false")) {
        value = false;
    } else {
        return false;
    }
    return true;
}

// Decodes a value text by its tag. monostate for a tag this build does not know; nullopt when the
// text does not read as the tag's kind.
std::optional<PrefsValue> DecodeValue(std::string value, std::string_view tag) {
    // Expects text that is already unescaped. A string cannot fail and keeps its blanks, while
    // numbers and flags are trimmed. Tags are compared exactly, so one with a trailing blank
    // counts as unknown.
    if (tag == kStringTag) return PrefsValue{std::move(value)};
    if (tag == kIntTag) {
        std::int32_t number = 0;
        if (!ParseNumber(value, number)) return std::nullopt;
        return PrefsValue{number};
    }
    if (tag == kFloatTag) {
        float number = 0.0f;
        if (!ParseNumber(value, number)) return std::nullopt;
        return PrefsValue{number};
    }
    if (tag == kBoolTag) {
        bool flag = false;
        if (!ParseFlag(value, flag)) return std::nullopt;
        return PrefsValue{flag};
    }
    return PrefsValue{std::monostate{}};
}

// A line break would end the file's one line early and cut off every record after it.
std::string SingleLine(std::string_view key, std::string_view text) {
    std::string line(text);
    if (line.find('\n') == std::string::npos) return line;
    for (char& c : line) {
        if (c == '\n') c = ' ';
    }
    Debug::LogWarning("The prefs text of key " + Name(key) +
                      " held a line break; it is stored with spaces instead");
    return line;
}

// Maps a C++ type to its file tag for the warning in Typed. A kind added to PrefsValue needs a
// branch here and in TypeTag, DecodeValue, AppendValueText and Serialize.
template <typename T>
constexpr std::string_view TagOf() {
    if constexpr (std::is_same_v<T, std::string>) return kStringTag;
    if constexpr (std::is_same_v<T, std::int32_t>) return kIntTag;
    if constexpr (std::is_same_v<T, float>) return kFloatTag;
    if constexpr (std::is_same_v<T, bool>) return kBoolTag;
}

// Numbers every table any store starts, so a key's remembered entry is never taken for one in
// another table (or another store at the same address).
std::uint64_t g_tableGenerations = 0;

}  // namespace

PrefsStore& PrefsStore::Shared() {
    static PrefsStore store;
    return store;
}

PrefsStore::PrefsStore(FileSystem& fs) : fs_(&fs) {}

void PrefsStore::Reset() {
    // Belongs with the clear below: PrefsKey objects may still point at entries it destroys, and
    // the new number makes them search again before using the pointer.
    generation_ = ++g_tableGenerations;
    table_.clear();
    output_.clear();
    loaded_ = false;
    changed_ = false;
}

void PrefsStore::SetFolder(std::string folder) {
    folderOverride_ = std::move(folder);
    Reset();
}

void PrefsStore::SetFileSystem(FileSystem& fs) {
    fs_ = &fs;
    Reset();
}

std::string PrefsStore::FilePath() const {
    // After loading, this is the path the table was read from and Flush writes to, even if the
    // app's folder has changed since.
    if (loaded_) return path_;
    const std::string& folder = folderOverride_.empty() ? Application::persistentDataPath() : folderOverride_;
    return folder + "/" + std::string(kFileName);
}

const PrefsTable& PrefsStore::Table() {
    EnsureLoaded();
    return table_;
}

void PrefsStore::EnsureLoaded() {
    if (!loaded_) Load();
}

void PrefsStore::Load() {
    Reset();
    // Set after Reset, which lowers it, and before the read, so a failed read also counts as
    // loaded and later gets use defaults instead of trying the disk again.
    loaded_ = true;
    folder_ = folderOverride_.empty() ? Application::persistentDataPath() : folderOverride_;
    path_ = folder_ + "/" + std::string(kFileName);

    std::string bytes;
    if (const std::error_code error = fs_->Read(path_, bytes, kMaxFileBytes)) {
        if (error == std::errc::no_such_file_or_directory) return;  // first run: defaults apply
        if (error == std::errc::file_too_large) {
            // Far more than any save holds: moved aside whole (a rename, not a copy) and never read.
            const std::string aside = path_ + std::string(kDamagedSuffix);
            const std::error_code moveError = fs_->Rename(path_, aside);
            Debug::LogWarning("Prefs file " + path_ + " is larger than " + std::to_string(kMaxFileBytes) +
                              " bytes; " +
                              (moveError ? "it could not be moved aside (" + moveError.message() + ")"
                                         : "it was moved to " + aside) +
                              " and play starts from defaults");
            return;
        }
        // The next save would overwrite a file nobody could read; move it aside instead.
        const std::string aside = path_ + std::string(kDamagedSuffix);
        const std::error_code moveError = fs_->Rename(path_, aside);
        Debug::LogWarning("Prefs file " + path_ + " could not be read (" + error.message() + "); " +
                          (moveError ? "starting from defaults" : "it was moved to " + aside));
        return;
    }

    // Text after the first line break is ignored. Without a break, find gives npos and substr
    // takes everything, so a file cut short still yields its records.
    const std::size_t lineEnd = bytes.find('\n');
    std::string_view line = std::string_view(bytes).substr(0, lineEnd);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written by a CRLF editor
    // ParseLine would count an empty line as one faulty record, so it is handled apart.
    const int faults = line.empty() ? 0 : ParseLine(line, table_);

    // Ordered from the narrowest cause: an empty file also has an empty line and no line break. In
    // the last two cases the good records are already in table_ and stay in use. changed_ is still
    // false, so the original file is not rewritten until something changes.
    if (bytes.empty()) {
        KeepDamagedCopy(bytes, "it is empty");
    } else if (line.empty()) {
        KeepDamagedCopy(bytes, "its first line is empty");
    } else if (lineEnd == std::string::npos) {
        KeepDamagedCopy(bytes, "it has no final line break");
    } else if (faults > 0) {
        KeepDamagedCopy(bytes, std::to_string(faults) + " faulty record(s)");
    }
}

void PrefsStore::KeepDamagedCopy(const std::string& bytes, std::string_view reason) {
    const std::string aside = path_ + std::string(kDamagedSuffix);
    const ReplaceResult result = ReplaceFile(*fs_, folder_, aside, bytes);
    // Asks replaced(), not ok(): a copy that is in place is worth naming even if a later step
    // failed.
    if (result.replaced()) {
        Debug::LogWarning("Prefs file " + path_ + " is damaged (" + std::string(reason) +
                          "); a copy was kept as " + aside);
    } else {
        Debug::LogWarning("Prefs file " + path_ + " is damaged (" + std::string(reason) +
                          ") and no copy could be kept: " + ReplaceStepName(result.failedStep) + " failed (" +
                          result.error.message() + ")");
    }
}

PrefsValue& PrefsStore::Slot(std::string_view key) {
    EnsureLoaded();
    auto it = table_.find(key);  // stored keys hold no line break, so a key with one is never found
    if (it != table_.end()) return it->second;
    // Reached for a missing key or one with a line break. The second search serves the latter: a,
    // line break, b is stored as "a b", which may be there already.
    std::string clean = SingleLine(key, key);
    it = table_.find(clean);
    // The new entry has no value yet; the calling get or set fills it. If AssignText refuses its
    // text, the entry stays empty and Serialize passes over it.
    if (it == table_.end()) it = table_.emplace(std::move(clean), PrefsValue{}).first;
    return it->second;
}

PrefsValue& PrefsStore::Slot(PrefsKey& key) {
    // Must come before the comparison: until a table is loaded both generation numbers can be 0,
    // and they would match while slot_ is still null.
    EnsureLoaded();
    if (key.generation_ != generation_) {
        key.slot_ = &Slot(key.name_);  // map entries stay put until the table is cleared
        key.generation_ = generation_;
    }
    return *key.slot_;
}

void PrefsStore::Assign(PrefsValue& slot, PrefsValue&& value) {
    slot = std::move(value);
    changed_ = true;
}

void PrefsStore::AssignText(PrefsValue& slot, std::string_view key, std::string_view value) {
    // 4096 bytes are stored, 4097 refused. The early return skips changed_, as the slot was not
    // touched.
    if (value.size() > kMaxTextLength) {
        Debug::LogWarning("The prefs text of key " + Name(key) + " is longer than " +
                          std::to_string(kMaxTextLength) +
                          " bytes; it is not stored and the key keeps its value");
        return;
    }
    // Declared outside the block because value may view it until the end of the function.
    std::string clean;
    if (value.find('\n') != std::string_view::npos) {
        clean = SingleLine(key, value);
        value = clean;
    }
    if (auto* text = std::get_if<std::string>(&slot)) {
        text->assign(value);  // keeps the old capacity: every save sets every text again
    } else {
        slot.emplace<std::string>(value);
    }
    changed_ = true;
}

std::string PrefsStore::TextOf(PrefsValue& slot, std::string_view key, std::string_view defaultValue) {
    if (std::holds_alternative<std::monostate>(slot)) {
        // A default with line breaks is stored and returned with spaces, so the answer is the same
        // now as after a reload.
        slot = SingleLine(key, defaultValue);
        changed_ = true;
    }
    if (const auto* text = std::get_if<std::string>(&slot)) return *text;
    std::string text;
    AppendValueText(slot, text);
    return text;
}

template <typename T>
T PrefsStore::Typed(PrefsValue& slot, std::string_view key, T defaultValue) {
    if (std::holds_alternative<std::monostate>(slot)) {
        slot = defaultValue;
        changed_ = true;
    }
    // Kinds are not converted: an integer 1 asked for as a float gives the default. The stored
    // value stays, so the warning comes again with each such get.
    if (const T* stored = std::get_if<T>(&slot)) return *stored;
    Debug::LogWarning("The prefs key " + Name(key) + " holds a " + std::string(TypeTag(slot)) + ", not a " +
                      std::string(TagOf<T>()) + "; the default is used");
    return defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    AssignText(Slot(key), key, value);
}
void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    // The argument's type picks the variant's kind and so the tag in the file: int32_t gives
    // System.Int32, float gives System.Single.
    Assign(Slot(key), value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Assign(Slot(key), value);
}
void PrefsStore::SetBool(std::string_view key, bool value) {
    Assign(Slot(key), value);
}

void PrefsStore::SetString(PrefsKey& key, std::string_view value) {
    AssignText(Slot(key), key.name(), value);
}
void PrefsStore::SetInt(PrefsKey& key, std::int32_t value) {
    Assign(Slot(key), value);
}
void PrefsStore::SetFloat(PrefsKey& key, float value) {
    Assign(Slot(key), value);
}
void PrefsStore::SetBool(PrefsKey& key, bool value) {
    Assign(Slot(key), value);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    return TextOf(Slot(key), key, defaultValue);
}
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Typed(Slot(key), key, defaultValue);
}
float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    return Typed(Slot(key), key, defaultValue);
}
bool PrefsStore::GetBool(std::string_view key, bool defaultValue) {
    return Typed(Slot(key), key, defaultValue);
}

std::string PrefsStore::GetString(PrefsKey& key, std::string_view defaultValue) {
    return TextOf(Slot(key), key.name(), defaultValue);
}
std::int32_t PrefsStore::GetInt(PrefsKey& key, std::int32_t defaultValue) {
    return Typed(Slot(key), key.name(), defaultValue);
}
float PrefsStore::GetFloat(PrefsKey& key, float defaultValue) {
    return Typed(Slot(key), key.name(), defaultValue);
}
bool PrefsStore::GetBool(PrefsKey& key, bool defaultValue) {
    return Typed(Slot(key), key.name(), defaultValue);
}

bool PrefsStore::Flush() {
    // Nothing to write counts as success. changed_ is not lowered after a write, so from the first
    // change on each call writes the file again.
    if (!loaded_ || !changed_) return true;
    output_.clear();
    Serialize(table_, output_);
    // Load takes a missing final line break as a sign of damage.
    output_.push_back('\n');
    if (output_.size() > kMaxFileBytes) {
        // The next start would move such a file aside; keeping the last good one loses less.
        Debug::LogWarning("Could not save prefs to " + path_ + ": the file would be larger than " +
                          std::to_string(kMaxFileBytes) + " bytes; the previous file is kept");
        output_.clear();
        return false;
    }
    const ReplaceResult result = ReplaceFile(*fs_, folder_, path_, output_);
    output_.clear();
    // A failure can come after the new file is in place, so replaced() decides which message
    // holds. changed_ stays set and the next call tries again.
    if (!result.ok()) {
        Debug::LogWarning("Could not save prefs to " + path_ + ": " + ReplaceStepName(result.failedStep) +
                          " failed (" + result.error.message() + "); " +
                          (result.replaced() ? "the new file is in place but may not survive a power cut"
                                             : "the previous file is kept"));
        return false;
    }
    Debug::Log("File Write : " + folder_);
    return true;
}

std::string_view PrefsStore::TypeTag(const PrefsValue& value) {
    // The numbers follow the order of the alternatives in PrefsValue; reordering those without
    // this switch would put wrong tags in the file.
    switch (value.index()) {
        case 1:
            return kStringTag;
        case 2:
            return kIntTag;
        case 3:
            return kFloatTag;
        case 4:
            return kBoolTag;
        default:
            return "no value";
    }
}

void PrefsStore::AppendValueText(const PrefsValue& value, std::string& out) {
    // Ample for both number kinds: -2147483648 takes 11 characters, and a float with 7 digits
    // about 13, as in -1.234567e-38.
    char buffer[32];
    // Starts as an empty range, so the append at the end adds nothing for a text, a flag or an
    // entry without value.
    std::to_chars_result result{buffer, std::errc{}};
    if (const auto* text = std::get_if<std::string>(&value)) {
        out.append(*text);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        result = std::to_chars(buffer, buffer + sizeof buffer, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // Same format and digits as in Serialize; change both together, or GetString would answer
        // other text than the file holds.
        result =
            std::to_chars(buffer, buffer + sizeof buffer, *real, std::chars_format::general, kFloatDigits);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        out.append(*flag ? "True" : "False");
    }
    out.append(buffer, result.ptr);
}

void PrefsStore::Serialize(const PrefsTable& table, std::string& out) {
    // Written through a pointer, making room once per record: a save serializes every record, and
    // growing the string piece by piece cost more than the file write itself on fast storage.
    constexpr std::size_t kNumberRoom = 32;
    // The fixed part of a record with the longest tag, System.Boolean: 3 + 2 * 3 + 14 = 23 bytes.
    constexpr std::size_t kRecordFrame =
        kRecordSeparator.size() + 2 * kFieldSeparator.size() + kBoolTag.size();
    std::size_t used = out.size();
    char* p = nullptr;
    auto makeRoom = [&](std::size_t needed) {
        if (out.size() - used >= needed) return;
        out.resize(std::max(2 * out.size(), used + needed));
    };
    auto put = [&p](std::string_view piece) {
        std::memcpy(p, piece.data(), piece.size());
        p += piece.size();
    };
    // One pass equals escaping colons and then semicolons, since neither step adds a character the
    // other looks for. A text " : " becomes " \: ", so it cannot pass for a separator when read.
    auto putEscaped = [&p](std::string_view piece) {
        for (const char c : piece) {
            if (c == ':' || c == ';') *p++ = '\\';
            *p++ = c;
        }
    };
    // out may already hold text, so the first record is told by this position and not by 0.
    const std::size_t start = used;
    for (const auto& [key, value] : table) {
        if (std::holds_alternative<std::monostate>(value)) continue;  // nothing known to write
        const auto* text = std::get_if<std::string>(&value);
        // Worst case, with a backslash before each character; put and putEscaped check no bounds
        // and rely on it. An integer under a 5-byte key reserves 23 + 10 + 32 = 65 bytes.
        makeRoom(kRecordFrame + 2 * key.size() + (text ? 2 * text->size() : kNumberRoom));
        // Set anew for each record, because a resize may have moved the buffer; that is also why
        // used is an offset.
        p = out.data() + used;
        if (used != start) put(kRecordSeparator);
        putEscaped(key);
        put(kFieldSeparator);
        if (text) {
            putEscaped(*text);
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            p = std::to_chars(p, p + kNumberRoom, *number).ptr;
        } else if (const auto* real = std::get_if<float>(&value)) {
            p = std::to_chars(p, p + kNumberRoom, *real, std::chars_format::general, kFloatDigits).ptr;
        } else {
            put(std::get<bool>(value) ? "True" : "False");
        }
        put(kFieldSeparator);
        put(TypeTag(value));
        used = static_cast<std::size_t>(p - out.data());
    }
    out.resize(used);
}

int PrefsStore::ParseLine(std::string_view line, PrefsTable& table) {
    int faults = 0;
    for (int recordNumber = 1;; ++recordNumber) {
        // Splits before unescaping: a separator sign inside a key or value has a backslash before
        // it, so it is not found here.
        const std::size_t recordEnd = line.find(kRecordSeparator);
        const std::string_view record = line.substr(0, recordEnd);

        std::string_view parts[3];
        std::size_t partCount = 0;
        // Counts all parts but keeps three. An empty value leaves two separators side by side and
        // comes out as an empty second part.
        for (std::string_view rest = record;;) {
            const std::size_t at = rest.find(kFieldSeparator);
            if (partCount < 3) parts[partCount] = rest.substr(0, at);
            ++partCount;
            if (at == std::string_view::npos) break;
            rest.remove_prefix(at + kFieldSeparator.size());
        }

        if (partCount < 3) {
            // With one part there is no telling a key from a value, so the record goes by number.
            const std::string which = partCount == 1 ? "prefs record " + std::to_string(recordNumber)
                                                     : "the prefs record of " + Name(Unescape(parts[0]));
            Debug::LogWarning("Skipped " + which + ": it has " + std::to_string(partCount) +
                              " part(s), key, value and type are needed");
            ++faults;
        } else {
            std::string key = Unescape(parts[0]);
            const std::string_view tag = parts[2];
            std::string valueText = Unescape(parts[1]);
            // Measured after unescaping, as AssignText measures, and before the text is moved
            // away.
            const bool tooLong = valueText.size() > kMaxTextLength;
            std::optional<PrefsValue> value = tooLong ? std::nullopt : DecodeValue(std::move(valueText), tag);
            if (tooLong) {
                Debug::LogWarning("Skipped the prefs record of " + Name(key) + ": its value is longer than " +
                                  std::to_string(kMaxTextLength) + " bytes");
                ++faults;
            } else if (!value) {
                Debug::LogWarning("Skipped the prefs record of " + Name(key) + ": its value is not a " +
                                  std::string(tag));
                ++faults;
            } else {
                const bool noValue = std::holds_alternative<std::monostate>(*value);
                if (noValue) {
                    Debug::LogError("Unsupported type: " + Printable(tag));
                    ++faults;
                }
                auto it = table.find(key);
                if (it == table.end()) {
                    table.emplace(std::move(key), std::move(*value));
                } else {
                    // With a : 1 : System.Int32 ; a : 2 : System.Int32 the entry ends as 2 and the
                    // result is 1.
                    Debug::LogWarning("The prefs key " + Name(key) +
                                      " appears more than once; the last value is used");
                    ++faults;
                    // A record without a value does not undo an earlier good one.
                    if (!noValue) it->second = std::move(*value);
                }
            }
            if (partCount > 3) {
                // Unescaped again from the line, as key may have been moved into the table.
                Debug::LogWarning("The prefs record of " + Name(Unescape(parts[0])) + " has " +
                                  std::to_string(partCount) + " parts; only the first three were used");
                ++faults;
            }
        }

        // A line that ends in a separator leaves an empty last record, which counts as a fault
        // with one part.
        if (recordEnd == std::string_view::npos) break;
        line.remove_prefix(recordEnd + kRecordSeparator.size());
    }
    return faults;
}

}  // namespace ph

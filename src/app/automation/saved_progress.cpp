/*
 * Checks one key of the saved progress against an expected text. Each check reads the file from
 * disk again, so what counts is what has been written, not what the running game holds in memory.
 * PrefsStore does the parsing, and the stored value's type decides how the expected text is read.
 */
#include "app/automation/saved_progress.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/charconv_compat.h"
#include "game/state/prefs_store.h"

namespace ph {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, hence the casts to unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// "Whole" refers to the text, which must be used up entirely; floats are read through here as
// well.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// A stored integer 5 equals "05" but not "5.0", because the expected text is read as the stored
// type.
bool Equal(const PrefsValue& stored, std::string_view expected) {
    if (const auto* s = std::get_if<std::string>(&stored)) return *s == expected;
    if (const auto* i = std::get_if<std::int32_t>(&stored)) {
        std::int32_t want = 0;
        return ParseWhole(expected, want) && want == *i;
    }
    if (const auto* f = std::get_if<float>(&stored)) {
        // The file keeps 7 significant digits, so "0.05" must match what 0.05f was written as.
        float want = 0.0f;
        // The tolerance is 0.000001 up to a size of 1 and grows with the expected value beyond it:
        // 2000 allows a difference of 0.002.
        return ParseWhole(expected, want) && std::fabs(want - *f) <= 1e-6f * std::max(1.0f, std::fabs(want));
    }
    if (const auto* b = std::get_if<bool>(&stored)) {
        return (*b && EqualsIgnoringCase(expected, "true")) || (!*b && EqualsIgnoringCase(expected, "false"));
    }
    return false;
}

}  // namespace

std::string SavedProgressPath() {
    return PrefsStore::Shared().FilePath();
}

bool SavedValueEquals(std::string_view key, std::string_view expected, std::string& why) {
    const std::string path = SavedProgressPath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = fmt::format("no saved progress file at {}", path);
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string line = bytes.str();
    // Without a newline, find returns npos and the whole text is kept.
    line = line.substr(0, line.find('\n'));  // the store reads its first line only
    PrefsTable table;
    PrefsStore::ParseLine(line, table);
    const auto found = table.find(key);
    if (found == table.end()) {
        why = fmt::format("the saved progress has no key \"{}\"", key);
        return false;
    }
    if (Equal(found->second, expected)) return true;
    // The message shows the stored value as the store itself writes it, along with its type tag,
    // so a mismatch of type can be told from one of value.
    std::string text;
    PrefsStore::AppendValueText(found->second, text);
    why = fmt::format("\"{}\" is saved as \"{}\" ({}), expected \"{}\"", key, text,
                      PrefsStore::TypeTag(found->second), expected);
    return false;
}

}  // namespace ph

// Whatever the table holds, the file the store writes reads back as the same table.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "game/state/prefs_test_support.h"

namespace ph::test {
namespace {

// Pieces that stress the escaping and the splitting, glued together at random.
constexpr const char* kFragments[] = {
    ":",  ";",    "\\",   " : ", " ; ", "\\:",  "\\;",           "::", ";;", " ",
    "  ", "a",    "Miro", "0",   "-1",  "True", "System.String", "é",  "猫", "\xF0\x9F\x90\xBE",
    "\t", "\\\\", ": ",   " ;",  "",
};

// Joins zero to six fragments, so empty text is possible and keys can repeat within a table.
// Picking ":", " ; " and "a" gives ": ; a", full of characters the file format also uses as
// separators.
std::string RandomText(std::mt19937& random) {
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < pieces; ++i) {
        text += kFragments[std::uniform_int_distribution<std::size_t>(0, std::size(kFragments) - 1)(random)];
    }
    return text;
}

// About one in four results is a special value, infinities included. The rest are random bit
// patterns, which reach very large and very small magnitudes. NaN is never returned, as it does
// not equal itself and would fail the table comparison.
float RandomFloat(std::mt19937& random) {
    static constexpr float kSpecial[] = {0.0f,
                                         -0.0f,
                                         1.0f,
                                         0.05f,
                                         0.15f,
                                         std::numeric_limits<float>::max(),
                                         std::numeric_limits<float>::lowest(),
                                         std::numeric_limits<float>::min(),
                                         std::numeric_limits<float>::denorm_min(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity()};
    if (random() % 4 == 0) return kSpecial[random() % std::size(kSpecial)];
    for (;;) {
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) return value;
    }
}

// What a float reads back as: the nearest float to its seven-digit form, worked out with the C
// library rather than the store's own conversions.
float SevenDigits(float value) {
    // For 16777216 the text is "1.677722e+07", which reads back as 16777220, so the expected value
    // may differ from the one that was set.
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return std::strtof(text, nullptr);
}

PrefsValue RandomValue(std::mt19937& random) {
    switch (random() % 4) {
        case 0:
            return RandomText(random);
        case 1:
            // The cast keeps all 32 random bits, so negative numbers come up as often as positive
            // ones.
            return static_cast<std::int32_t>(random());
        case 2:
            return RandomFloat(random);
        default:
            return random() % 2 == 0;
    }
}

// A variant holds one alternative at a time, so exactly one of these setters runs.
void Set(PrefsStore& store, const std::string& key, const PrefsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
    if (const auto* number = std::get_if<std::int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* flag = std::get_if<bool>(&value)) store.SetBool(key, *flag);
}

using PrefsRoundTripTest = PrefsTest;

TEST_F(PrefsRoundTripTest, RandomTablesReadBackUnchanged) {
    // The fixed seed makes a failure repeatable; the messages print it along with the round.
    const unsigned seed = 20240611u;
    std::mt19937 random(seed);
    PrefsStore& store = PrefsStore::Shared();
    for (int round = 0; round < 300; ++round) {
        // Both steps are needed: the file would bring back the last round's records, and so would
        // the table in memory.
        std::remove(FilePath().c_str());
        store.Reset();
        PrefsTable expected;
        // At least one record, because an unchanged store writes no file and the code below
        // dereferences both the file's bytes and table.begin().
        const int records = std::uniform_int_distribution<int>(1, 40)(random);
        for (int i = 0; i < records; ++i) {
            const std::string key = RandomText(random);
            const PrefsValue value = RandomValue(random);
            Set(store, key, value);
            const auto* real = std::get_if<float>(&value);
            // Assignment lets a repeated key keep its last value, as the store is expected to do.
            // Floats are expected in their rounded form.
            expected[key] = real ? PrefsValue{SevenDigits(*real)} : value;
        }
        ASSERT_TRUE(store.Flush());
        const std::string written = *FileBytes();

        // Forgets the table in memory, so the next call to Table() has to read the file.
        store.Reset();
        const PrefsTable& table = store.Table();
        ASSERT_EQ(ProblemsLogged(), 0u) << "seed " << seed << " round " << round << ": " << written;
        ASSERT_EQ(table, expected) << "seed " << seed << " round " << round << ": " << written;
        // Since -0.0 == 0.0, the table comparison above cannot notice a lost sign; signbit can.
        for (const auto& [key, value] : table) {
            if (const auto* real = std::get_if<float>(&value)) {
                ASSERT_EQ(std::signbit(*real), std::signbit(std::get<float>(expected.at(key)))) << key;
            }
        }

        // Writing what was read gives the same bytes: nothing drifts from one save to the next.
        const auto [firstKey, firstValue] = *table.begin();
        // Flush skips the write when nothing has changed, so one entry is set again first.
        Set(store, firstKey, firstValue);
        ASSERT_TRUE(store.Flush());
        ASSERT_EQ(*FileBytes(), written);
        Debug::ClearCaptured();
    }
}

}  // namespace
}  // namespace ph::test

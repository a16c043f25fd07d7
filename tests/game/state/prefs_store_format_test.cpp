/*
 * Each test sets values on the shared store, flushes it, and compares the bytes in the save file
 * with the exact record text expected. It then resets the store, so the next access reads that
 * file again, and checks that the value comes back. The parameterized suite runs this round trip
 * once per row, and the two fixed tests cover a key that changes kind and numbers written under a
 * comma-decimal locale. All of them share one store and one log capture, so the log is cleared
 * between writing and reading to tell the warnings of each apart.
 */
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

#include "game/state/prefs_test_support.h"

namespace ph::test {
namespace {

// True when `record` is one whole record of `line`, not a piece of a longer one.
bool HasRecord(const std::string& line, const std::string& record) {
    // Padding both strings with the separator lets the first and last records match like the
    // middle ones. Searching "ab : 1 : T" for "b : 1 : T" fails, because the padded needle needs "
    // ; " directly before the b.
    return (" ; " + line + " ; ").find(" ; " + record + " ; ") != std::string::npos;
}

// Builds the std::string explicitly so the variant holds text; a bare char pointer can also
// convert to bool.
PrefsValue Text(const char* text) {
    return std::string(text);
}

// `written` and `readBack` are separate because some values change on the way to the file: a line
// break becomes a space, and a float is cut to seven significant digits.
struct FormatCase {
    const char* name;
    std::string key;
    PrefsValue written;
    std::string record;    // as it must stand in the file
    PrefsValue readBack;   // what the next run gets
    std::size_t problems;  // warnings expected while writing
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of a dump of the object.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

// A variant holds one alternative at a time, so at most one of these branches runs. A value of no
// kind would set nothing.
void Set(PrefsStore& store, const std::string& key, const PrefsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
    if (const auto* number = std::get_if<std::int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* flag = std::get_if<bool>(&value)) store.SetBool(key, *flag);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base next to the one PrefsTest already has.
class PrefsFormatTest : public PrefsTest, public ::testing::WithParamInterface<FormatCase> {};

// The order matters: write, count the writing warnings, inspect the bytes, clear the log, then
// reload and count again.
TEST_P(PrefsFormatTest, WritesTheRecordAndReadsItBack) {
    const FormatCase& c = GetParam();
    PrefsStore& store = PrefsStore::Shared();
    store.SetInt("before", 1);
    Set(store, c.key, c.written);
    // The key is split into two literals because a hex escape takes every hex digit that follows,
    // and the "af" of "after" would be read as part of it.
    store.SetInt(
        "\x7f"
        "after",
        2);  // sorts last: the case's record sits between two others
    // Fatal on failure, since the lines below dereference the file's contents.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ProblemsLogged(), c.problems);

    const std::string bytes = *FileBytes();
    ASSERT_EQ(bytes.back(), '\n');
    const std::string line = bytes.substr(0, bytes.size() - 1);
    EXPECT_TRUE(HasRecord(line, c.record)) << line;
    // Only the final line break is allowed. The reader ignores everything after the first line, so
    // a break inside a value would lose the records behind it.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 0);

    // Clearing before the reload leaves only the reader's own warnings in the second count.
    Debug::ClearCaptured();
    store.Reset();
    const PrefsTable& table = store.Table();
    EXPECT_EQ(ProblemsLogged(), 0u) << "a file the store wrote must read back cleanly";
    // The two neighbours plus the case's key. An unescaped separator in the key or text would
    // split the record and change this count.
    EXPECT_EQ(table.size(), 3u);
    // Must be fatal: at() below throws when the key is absent.
    ASSERT_TRUE(table.count(c.key)) << line;
    EXPECT_EQ(table.at(c.key), c.readBack) << line;
}

// Backslashes are doubled by C++, so "a\\:b" is the text a\:b. Only colons and semicolons gain a
// backslash; an existing backslash stays single, which is why a\:b is stored as a\\:b and a
// trailing one needs no escape before the space. Floats keep seven significant digits:
// 123456789.0f is stored as 1.234568e+08 and returns as 123456800. The lambda turns each case name
// into the test's name, so names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Records, PrefsFormatTest,
    ::testing::Values(FormatCase{"ColonAndSemicolonAreEscaped", "playerName", Text("a:b;c"),
                                 "playerName : a\\:b\\;c : System.String", Text("a:b;c"), 0},
                      FormatCase{"SeparatorsInsideTextDoNotSplit", "playerName", Text("x : y ; z"),
                                 "playerName : x \\: y \\; z : System.String", Text("x : y ; z"), 0},
                      FormatCase{"BackslashColonKeepsTheBackslash", "playerName", Text("a\\:b"),
                                 "playerName : a\\\\:b : System.String", Text("a\\:b"), 0},
                      FormatCase{"BackslashSemicolonKeepsTheBackslash", "playerName", Text("a\\;b"),
                                 "playerName : a\\\\;b : System.String", Text("a\\;b"), 0},
                      FormatCase{"TrailingBackslash", "playerName", Text("a\\"),
                                 "playerName : a\\ : System.String", Text("a\\"), 0},
                      FormatCase{"EmptyTextIsAnEmptyField", "playerName", Text(""),
                                 "playerName :  : System.String", Text(""), 0},
                      FormatCase{"EmptyKey", "", Text("v"), " : v : System.String", Text("v"), 0},
                      FormatCase{"KeyIsEscapedToo", "k:1;2", std::int32_t{5}, "k\\:1\\;2 : 5 : System.Int32",
                                 std::int32_t{5}, 0},
                      FormatCase{"NonAsciiTextUnchanged", "playerName", Text("猫 Éli"),
                                 "playerName : 猫 Éli : System.String", Text("猫 Éli"), 0},
                      FormatCase{"LineBreakBecomesSpace", "playerName", Text("two\nlines"),
                                 "playerName : two lines : System.String", Text("two lines"), 1},
                      FormatCase{"NegativeInteger", "k",
                                 std::int32_t{std::numeric_limits<std::int32_t>::min()},
                                 "k : -2147483648 : System.Int32",
                                 std::int32_t{std::numeric_limits<std::int32_t>::min()}, 0},
                      FormatCase{"LargestInteger", "k", std::int32_t{2147483647},
                                 "k : 2147483647 : System.Int32", std::int32_t{2147483647}, 0},
                      FormatCase{"FlagTrue", "k", true, "k : True : System.Boolean", true, 0},
                      FormatCase{"FlagFalse", "k", false, "k : False : System.Boolean", false, 0},
                      FormatCase{"WholeFloatHasNoPoint", "k", 1.0f, "k : 1 : System.Single", 1.0f, 0},
                      FormatCase{"FloatPointZeroFive", "k", 0.05f, "k : 0.05 : System.Single", 0.05f, 0},
                      FormatCase{"FloatPointFifteen", "HellBarAmount", 0.15f,
                                 "HellBarAmount : 0.15 : System.Single", 0.15f, 0},
                      FormatCase{"NegativeFloat", "k", -2.5f, "k : -2.5 : System.Single", -2.5f, 0},
                      FormatCase{"FloatRoundedToSevenDigits", "k", 123456789.0f,
                                 "k : 1.234568e+08 : System.Single", 123456800.0f, 0},
                      FormatCase{"SmallFloat", "k", 1e-7f, "k : 1e-07 : System.Single", 1e-7f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using PrefsStoreFormatTest = PrefsTest;

// A key has one record whatever kind it held before. The second check compares the whole file, so
// a leftover System.Int32 record would fail it.
TEST_F(PrefsStoreFormatTest, SettingAnotherKindChangesTheRecordsTag) {
    PrefsStore& store = PrefsStore::Shared();
    store.SetInt("currentLevel", 5);
    ASSERT_TRUE(store.Flush());
    EXPECT_NE(FileBytes()->find("currentLevel : 5 : System.Int32"), std::string::npos);

    store.SetString("currentLevel", "five");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(*FileBytes(), "currentLevel : five : System.String\n");

    store.Reset();
    EXPECT_EQ(store.GetString("currentLevel", "x"), "five");
}

// A German locale built into `folder` with glibc's localedef and made visible to setlocale through
// LOCPATH, so the test runs whatever locales the machine has installed. Needs the locale sources of
// Debian's "locales" package (tools/debian-packages.txt).
bool MakeCommaDecimalLocale(const std::string& folder, std::string& why) {
    // Output is discarded, so the exit status is the only sign of failure; `why` carries the
    // reason to the caller.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        why =
            "localedef could not build de_DE.UTF-8 (are the Debian packages libc-bin and locales installed?)";
        return false;
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    // LOCPATH has to be set before this call, which does the lookup. A null result leaves the
    // locale as it was, but LOCPATH stays set until the caller removes it.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        why = "setlocale does not take the de_DE.UTF-8 built in " + folder;
        return false;
    }
    return true;
}

// Numbers must not follow the player's locale: a comma decimal point would make the file unreadable
// after the phone's language changes.
TEST_F(PrefsStoreFormatTest, NumbersIgnoreACommaDecimalLocale) {
    // Covers C++ streams, which follow std::locale rather than setlocale. Under this facet a
    // stream prints 0.15 as 0,15 and 1234567 as 1.234.567.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with value 3, meaning groups of three digits, not the digit '3'.
        std::string do_grouping() const override { return "\3"; }
    };
    // Copied into a string because a later setlocale call may overwrite the returned buffer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    TempFolder locales;
    std::string why;
    const bool made = MakeCommaDecimalLocale(locales.path(), why);
    const char decimalPoint = *std::localeconv()->decimal_point;
    // The locale takes ownership of the facet, so it is not deleted here. global() returns the old
    // locale for the restore below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));

    PrefsStore& store = PrefsStore::Shared();
    store.SetFloat("HeavenBarAmount", 0.15f);
    store.SetInt("totalCoins", 1234567);
    // Results go into locals instead of being asserted at once: a fatal assertion returns from the
    // test and would leave the comma locale active for later tests.
    const bool flushed = store.Flush();
    const std::string bytes = FileBytes().value_or("");
    store.Reset();
    const float heaven = store.GetFloat("HeavenBarAmount", -1.0f);
    const std::int32_t coins = store.GetInt("totalCoins", -1);

    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    ::unsetenv("LOCPATH");

    ASSERT_TRUE(made) << why;
    // Without this check the test could pass with a point as the separator and prove nothing.
    ASSERT_EQ(decimalPoint, ',') << "the C library's numbers must use a comma while the store writes";
    ASSERT_TRUE(flushed);
    EXPECT_NE(bytes.find("HeavenBarAmount : 0.15 : System.Single"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("totalCoins : 1234567 : System.Int32"), std::string::npos) << bytes;
    EXPECT_EQ(heaven, 0.15f);
    EXPECT_EQ(coins, 1234567);
}

}  // namespace
}  // namespace ph::test

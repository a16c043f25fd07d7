// A damaged or foreign file must never crash the game or cost it the records that are still good.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/state/prefs_test_support.h"

namespace ph::test {
namespace {

PrefsValue Text(const char* text) {
    return std::string(text);
}
// Stands for a key whose record carried an unknown type tag: the table holds the key, but with no
// value. That differs from a key that is absent.
const PrefsValue kNoValue{};

// `problems` and `damaged` are independent. An empty file has no faulty record yet is still kept
// aside, while extra lines after the first count as neither.
struct MalformedCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, PrefsValue>> table;  // what the store holds after reading
    std::size_t problems;                                   // one warning or error per faulty record
    bool damaged;                                           // a copy of the bytes must be kept aside
    // Defaults to empty so rows can leave it out; an empty fragment skips the log check.
    std::string mustLog = {};                               // a fragment one of the lines must hold
};
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the test below once per row, each with the data folder and file helpers of PrefsTest.
class PrefsMalformedFileTest : public PrefsTest, public ::testing::WithParamInterface<MalformedCase> {};

// Two phases: read the faulty bytes and check what survived, then save, reload and check that the
// new file is sound. The bytes must be on disk before Table() is called, since the store reads the
// file on access.
TEST_P(PrefsMalformedFileTest, KeepsTheGoodRecordsAndTheDamagedBytes) {
    const MalformedCase& c = GetParam();
    WriteFile(c.bytes);
    PrefsStore& store = PrefsStore::Shared();

    const PrefsTable& table = store.Table();

    EXPECT_EQ(table, PrefsTable(c.table.begin(), c.table.end()));
    // Keeping a copy logs a problem line of its own, so it is counted apart and subtracted below.
    // For the cut value, two lines are logged, one is the copy note, and one faulty record
    // remains; for the empty file, one minus one leaves zero.
    const std::size_t damageNotes = Debug::CountContaining("a copy was kept as " + DamagedPath());
    EXPECT_EQ(damageNotes, c.damaged ? 1u : 0u);
    EXPECT_EQ(ProblemsLogged() - damageNotes, c.problems);
    if (!c.mustLog.empty()) {
        EXPECT_EQ(Debug::CountContaining(c.mustLog), 1u) << c.mustLog;
    }
    // nullopt means that no copy may exist at all, which is different from an empty copy. The
    // empty-file row expects a copy of zero bytes.
    EXPECT_EQ(ReadBytes(DamagedPath()), c.damaged ? std::optional(c.bytes) : std::nullopt);

    // The next save writes a sound file that still holds every good record.
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Flush());
    // Drops the first read's warnings so the last count covers only the file just written.
    Debug::ClearCaptured();
    store.Reset();
    PrefsTable expected;
    for (const auto& [key, value] : c.table) {
        // A key without a value has nothing to write, so it disappears at the next save. In the
        // cut-tag row, b is in the table after the first read but not after the second.
        if (!std::holds_alternative<std::monostate>(value)) expected.emplace(key, value);
    }
    expected.emplace("saved", std::int32_t{1});
    EXPECT_EQ(store.Table(), expected);
    EXPECT_EQ(ProblemsLogged(), 0u);
    EXPECT_EQ(ReadBytes(DamagedPath()), c.damaged ? std::optional(c.bytes) : std::nullopt)
        << "the save must not touch the kept copy";
}

// The number of parts decides what survives. A record with fewer than three is skipped, as
// "playerName : Mi" is. One with an unknown tag keeps its key without a value, and one with five
// uses the first three. The sixteen zero bytes form a single one-part record, built with the count
// constructor because a literal would end at the first zero. 2147483648 is one past the largest
// 32-bit integer, while -2147483648 just fits; it is spelled -2147483647 - 1 because 2147483648 is
// not an int literal. For a repeated key the later value wins, with one warning.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsMalformedFileTest,
    ::testing::Values(
        MalformedCase{"EmptyFile", "", {}, 0, true}, MalformedCase{"EmptyFirstLine", "\n", {}, 0, true},
        MalformedCase{"ZeroFilled", std::string(16, '\0'), {}, 1, true},
        MalformedCase{"CutInsideAValue",
                      "totalCoins : 5 : System.Int32 ; playerName : Mi",
                      {{"totalCoins", std::int32_t{5}}},
                      1,
                      true},
        MalformedCase{"CutInsideATag",
                      "a : 5 : System.Int32 ; b : 6 : System.Int",
                      {{"a", std::int32_t{5}}, {"b", kNoValue}},
                      1,
                      true,
                      "Unsupported type: System.Int"},
        MalformedCase{"TooFewParts",
                      "a : 1 : System.Int32 ; junk ; b : x : System.String\n",
                      {{"a", std::int32_t{1}}, {"b", Text("x")}},
                      1,
                      true,
                      "1 part"},
        MalformedCase{"EmptyRecordBetweenTwo",
                      "a : 1 : System.Int32 ;  ; b : 2 : System.Int32\n",
                      {{"a", std::int32_t{1}}, {"b", std::int32_t{2}}},
                      1,
                      true},
        MalformedCase{"IntegerThatDoesNotParse",
                      "a : 1x : System.Int32 ; b : 2 : System.Int32\n",
                      {{"b", std::int32_t{2}}},
                      1,
                      true,
                      "is not a System.Int32"},
        MalformedCase{"IntegerOutOfRange",
                      "a : 2147483648 : System.Int32 ; b : -2147483648 : System.Int32\n",
                      {{"b", std::int32_t{-2147483647 - 1}}},
                      1,
                      true},
        MalformedCase{"FloatWithCommaDecimal",
                      "a : 0,15 : System.Single ; b : 0.5 : System.Single\n",
                      {{"b", 0.5f}},
                      1,
                      true,
                      "is not a System.Single"},
        MalformedCase{"FlagThatDoesNotParse",
                      "a : yes : System.Boolean ; b : True : System.Boolean\n",
                      {{"b", true}},
                      1,
                      true,
                      "is not a System.Boolean"},
        MalformedCase{"FlagInAnyCaseWithSpaces",
                      "a :  tRuE  : System.Boolean ; b : FALSE : System.Boolean\n",
                      {{"a", true}, {"b", false}},
                      0,
                      false},
        MalformedCase{"DuplicateKeyKeepsTheLastValue",
                      "a : 1 : System.Int32 ; a : 2 : System.Int32\n",
                      {{"a", std::int32_t{2}}},
                      1,
                      true,
                      "appears more than once"},
        MalformedCase{"UnsupportedTagHoldsTheKeyWithoutValue",
                      "a : 1 : System.Int64 ; b : 2 : System.Int32\n",
                      {{"a", kNoValue}, {"b", std::int32_t{2}}},
                      1,
                      true,
                      "Unsupported type: System.Int64"},
        MalformedCase{"FivePartRecordUsesTheFirstThree",
                      "a : 1 : System.Int32 : x : y ; b : 2 : System.Int32\n",
                      {{"a", std::int32_t{1}}, {"b", std::int32_t{2}}},
                      1,
                      true,
                      "5 parts"},
        MalformedCase{"WindowsLineEnd", "a : 1 : System.Int32\r\n", {{"a", std::int32_t{1}}}, 0, false},
        MalformedCase{"LinesAfterTheFirstAreIgnored",
                      "a : 1 : System.Int32\nb : 2 : System.Int32\n",
                      {{"a", std::int32_t{1}}},
                      0,
                      false},
        MalformedCase{
            "EscapedSeparatorsAreSound", "k\\: : v\\; : System.String\n", {{"k:", Text("v;")}}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Gets on keys the file holds with no value, or with a value of another kind.
struct HeldKeyCase {
    const char* name;
    std::string bytes;
    // Wraps the getter's result in a PrefsValue so all four getters fit one signature. Comparing
    // it with `answer` then checks the kind as well as the value.
    std::function<PrefsValue(PrefsStore&)> get;
    PrefsValue answer;
    // Shows whether the get changed the store: a default given for a key without value is stored
    // and saved, while a default given for a key of another kind is returned but the held record
    // stays.
    std::string recordAfterSave;  // the record of key "a" in the next file; "" when none is written
    // Counted after the log is cleared, so only lines caused by the get itself are included.
    std::size_t problems;         // besides the lines the file itself causes
};
void PrintTo(const HeldKeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Separate from the suite above because its rows carry a getter to run, not a table to compare.
class PrefsHeldKeyTest : public PrefsTest, public ::testing::WithParamInterface<HeldKeyCase> {};

// Checks both sides of a get: the answer handed to the caller and the record the store writes for
// that key afterwards.
TEST_P(PrefsHeldKeyTest, AnswersSensiblyAndWritesBackNoGarbage) {
    const HeldKeyCase& c = GetParam();
    WriteFile(c.bytes);
    PrefsStore& store = PrefsStore::Shared();
    // Forces the read now, so warnings about the file fall before the clear and do not count
    // against the get.
    store.Table();
    Debug::ClearCaptured();

    EXPECT_EQ(c.get(store), c.answer);
    EXPECT_EQ(ProblemsLogged(), c.problems);

    // Gives each case a second key with a known value, so a file is expected even when "a" is
    // dropped. It follows "a" in the file.
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Flush());
    // With no record for "a" there must be no leading separator either, so the two forms are
    // spelled out whole.
    const std::string expected = c.recordAfterSave.empty() ? "b : 2 : System.Int32\n"
                                                           : c.recordAfterSave + " ; b : 2 : System.Int32\n";
    // Compares an optional with a string, so a missing file fails here instead of being
    // dereferenced.
    EXPECT_EQ(FileBytes(), expected);
}

// System.Int64, System.Double and System.Bool are tags the store does not support, so those rows
// start with "a" held without a value; the supported flag tag is System.Boolean. A get of another
// kind then logs one problem and gives the default, except that GetString turns any held value
// into its file text without a warning: -3 gives "-3", and a flag read from "true" gives "True",
// the form used when writing. In the row that reads only "b", nothing gives "a" a value, so its
// record is gone after the save.
INSTANTIATE_TEST_SUITE_P(
    Gets, PrefsHeldKeyTest,
    ::testing::Values(HeldKeyCase{"NoValueIntegerGetStoresTheDefault", "a : 1 : System.Int64\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetInt("a", 7)}; }, std::int32_t{7},
                                  "a : 7 : System.Int32", 0},
                      HeldKeyCase{"NoValueTextGetStoresTheDefault", "a : 1 : System.Int64\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetString("a", "d")}; }, Text("d"),
                                  "a : d : System.String", 0},
                      HeldKeyCase{"NoValueFloatGetStoresTheDefault", "a : 1 : System.Double\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetFloat("a", 0.25f)}; }, 0.25f,
                                  "a : 0.25 : System.Single", 0},
                      HeldKeyCase{"NoValueFlagGetStoresTheDefault", "a : 1 : System.Bool\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetBool("a", true)}; }, true,
                                  "a : True : System.Boolean", 0},
                      HeldKeyCase{"NoValueKeyWithoutGetIsDropped", "a : 1 : System.Int64\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetInt("b", 0)}; }, std::int32_t{0},
                                  "", 0},
                      HeldKeyCase{"IntegerGetOfTextGivesTheDefault", "a : x : System.String\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetInt("a", 7)}; }, std::int32_t{7},
                                  "a : x : System.String", 1},
                      HeldKeyCase{"FloatGetOfIntegerGivesTheDefault", "a : 3 : System.Int32\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetFloat("a", 0.5f)}; }, 0.5f,
                                  "a : 3 : System.Int32", 1},
                      HeldKeyCase{"FlagGetOfFloatGivesTheDefault", "a : 1 : System.Single\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetBool("a", false)}; }, false,
                                  "a : 1 : System.Single", 1},
                      HeldKeyCase{"TextGetOfIntegerGivesItsText", "a : -3 : System.Int32\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetString("a", "d")}; }, Text("-3"),
                                  "a : -3 : System.Int32", 0},
                      HeldKeyCase{"TextGetOfFloatGivesItsText", "a : 0.15 : System.Single\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetString("a", "d")}; },
                                  Text("0.15"), "a : 0.15 : System.Single", 0},
                      HeldKeyCase{"TextGetOfFlagGivesItsText", "a : true : System.Boolean\n",
                                  [](PrefsStore& s) { return PrefsValue{s.GetString("a", "d")}; },
                                  Text("True"), "a : True : System.Boolean", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ph::test

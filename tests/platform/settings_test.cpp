/*
 * Checks how settings JSON becomes a PlatformSettings, mostly by reading small documents and
 * comparing the result with Defaults(). Parse takes the text and fills a list of problems, while
 * Load takes a path and reports through the Debug log. Captured log lines pile up across the rows
 * of a table, so the loops that count them empty the log before each row. A value of the wrong
 * kind leaves its default in place, a number out of range is clamped, and a document that cannot
 * be read changes nothing. The last test compares the described keys with the tables in
 * docs/platform.md.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/settings/platform_settings.h"
#include "platform_fixture.h"
#include "temp_folder.h"

namespace ph::platform {
namespace {

// Matches on a substring, so a test can name just the key and leave the rest of the wording free.
// An empty list gives false, so a problem that was never reported fails the expectation.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(PlatformSettings, DefaultsCarryTheAdapterDefaultsAndStandInBehaviour) {
    const PlatformSettings s = PlatformSettings::Load("");
    EXPECT_EQ(s.account.secondAdNetwork.bannerId, "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(s.account.secondAdNetwork.mrecId, "ENTER_MREC_AD_UNIT_ID_HERE");
    // The key is held to a length and an alphabet instead of its text, so a stray space or quote
    // inside it fails here.
    const std::string& key = s.account.secondAdNetwork.sdkKey;
    EXPECT_EQ(key.size(), 86u);
    EXPECT_TRUE(
        std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(c) || c == '-' || c == '_'; }));
    for (const std::string& id :
         {s.account.secondAdNetwork.interstitialId, s.account.secondAdNetwork.rewardedId}) {
        // The length needs its own check because all_of is true for an empty string.
        EXPECT_EQ(id.size(), 16u);
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c); })) << id;
    }
    // Every ad object of the first network has its own, non-empty unit.
    const AdNetworkAccount& a = s.account.adNetwork;
    std::vector<std::string> units{a.bannerId,
                                   a.rectBannerId,
                                   a.interstitialCustomId,
                                   a.interstitialHighId,
                                   a.interstitialMediumId,
                                   a.interstitialLowId,
                                   a.rewardedId,
                                   a.appOpenId};
    // std::unique only finds equal neighbours, so the sort has to come first; it returns end()
    // when nothing was repeated. Sorting also moves an empty string to the front, which lets the
    // one check on front() cover all the units.
    std::sort(units.begin(), units.end());
    EXPECT_EQ(std::unique(units.begin(), units.end()), units.end());
    EXPECT_FALSE(units.front().empty());
    EXPECT_FALSE(s.links.privacyPolicy.empty());
    EXPECT_FALSE(s.links.moreGames.empty());
    EXPECT_EQ(s.standIn.analytics.dependencyStatus, "Available");
    // A rewarded ad can be closed early (and then pays nothing); an interstitial only after its countdown.
    EXPECT_EQ(s.standIn.adNetwork.rewarded.closeButtonAfter, 0.0f);
    // The two times are compared with each other and not with a number, so the countdown can be
    // retuned as long as both move together.
    EXPECT_EQ(s.standIn.adNetwork.interstitial.closeButtonAfter,
              s.standIn.adNetwork.interstitial.showSeconds);
}

TEST(PlatformSettings, FileOverridesOnlyTheKeysItSets) {
    std::vector<std::string> problems;
    // The objects are partial: a sibling left out, such as bannerId beside rewardedId, must come
    // back with the value from Defaults().
    const PlatformSettings s = PlatformSettings::Parse(R"({
        "account": {"adNetwork": {"rewardedId": "unit-r"}, "secondAdNetwork": {"sdkKey": "key-1"}},
        "links": {"moreGames": "https://example.org/games"},
        "standIn": {"seed": 7,
                    "adNetwork": {"interstitial": {"fillRate": 0, "failFirst": 2, "errorCode": 2, "loadSeconds": 4}},
                    "secondAdNetwork": {"mrec": {"revenue": 0.5}, "rewarded": {"showSeconds": 3}},
                    "analytics": {"dependencyStatus": "UnavailableMissing"},
                    "review": {"requestError": "NetworkUnavailable"},
                    "haptics": {"useDevice": false}}})",
                                                       &problems);
    // front() is not valid on an empty list, but gtest evaluates the streamed message only when
    // the expectation fails, and then the list has an element.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const PlatformSettings d = PlatformSettings::Defaults();
    EXPECT_EQ(s.account.adNetwork.rewardedId, "unit-r");
    EXPECT_EQ(s.account.adNetwork.bannerId, d.account.adNetwork.bannerId);
    EXPECT_EQ(s.account.secondAdNetwork.sdkKey, "key-1");
    EXPECT_EQ(s.links.moreGames, "https://example.org/games");
    EXPECT_EQ(s.links.privacyPolicy, d.links.privacyPolicy);
    EXPECT_EQ(s.standIn.seed, 7u);
    // Zero is a value a file may set, so it must not be mistaken for an absent key. The rewarded
    // format of the same network is not in the document and keeps its 1.0 below.
    EXPECT_EQ(s.standIn.adNetwork.interstitial.fillRate, 0.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.failFirst, 2);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.errorCode, 2);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.loadSeconds, 4.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.errorMessage, d.standIn.adNetwork.interstitial.errorMessage);
    EXPECT_EQ(s.standIn.adNetwork.rewarded.fillRate, 1.0f);
    // The JSON key is mrec but the field is rectBanner. 0.5 has an exact binary form, so a plain
    // comparison works.
    EXPECT_EQ(s.standIn.secondAdNetwork.rectBanner.revenue, 0.5);
    EXPECT_EQ(s.standIn.secondAdNetwork.rewarded.showSeconds, 3.0f);
    EXPECT_EQ(s.standIn.analytics.dependencyStatus, "UnavailableMissing");
    EXPECT_EQ(s.standIn.review.requestError, "NetworkUnavailable");
    EXPECT_FALSE(s.standIn.haptics.useDevice);
}

TEST(PlatformSettings, BadValuesKeepTheirDefaultAndAreReportedByKey) {
    struct Case {
        const char* json;
        const char* reported;
    };
    // The rows cover a wrong type, a fraction for a whole number, unknown keys and a top level
    // that is not an object. Letter case counts: fillrate is reported, not read as fillRate.
    // 4294967296 is one past the largest 32-bit unsigned value and would wrap to 0.
    const Case cases[] = {
        {R"({"standIn": {"adNetwork": {"banner": {"loadSeconds": "fast"}}}})",
         "standIn.adNetwork.banner.loadSeconds"},
        {R"({"standIn": {"haptics": {"useDevice": 1}}})", "standIn.haptics.useDevice"},
        {R"({"standIn": {"seed": -3}})", "standIn.seed"},
        {R"({"standIn": {"adNetwork": {"rewarded": {"failFirst": 1.5}}}})",
         "standIn.adNetwork.rewarded.failFirst"},
        {R"({"account": {"adNetwork": {"bannerId": 12}}})", "account.adNetwork.bannerId"},
        {R"({"standIn": {"adNetwork": {"banner": {"fillrate": 0.5}}}})", "standIn.adNetwork.banner.fillrate"},
        {R"({"standIn": {"secondAdNetwork": {"appOpen": {"fillRate": 0}}}})",
         "standIn.secondAdNetwork.appOpen"},
        {R"({"standin": {"seed": 2}})", "outside the standIn and links sections"},
        // Numbers the field cannot hold are refused, not wrapped or made infinite.
        {R"({"standIn": {"seed": 4294967296}})",
         "standIn.seed should be a whole number between 0 and 4294967295"},
        {R"({"standIn": {"seed": 1e20}})", "standIn.seed"},
        {R"({"standIn": {"haptics": {"popMilliseconds": 3000000000}}})", "standIn.haptics.popMilliseconds"},
        {R"({"standIn": {"haptics": {"popStrength": 1e300}}})", "standIn.haptics.popStrength"},
        {R"([1, 2])", "one JSON object"},
    };
    const PlatformSettings d = PlatformSettings::Defaults();
    for (const Case& c : cases) {
        // Three rows report standIn.seed, so without this the count for the 1e20 row would be 3
        // instead of 1.
        Debug::ClearCaptured();
        std::vector<std::string> problems;
        const PlatformSettings s = PlatformSettings::Parse(c.json, &problems);
        EXPECT_TRUE(Mentions(problems, c.reported)) << c.json;
        // Parse logs a problem as well as listing it, and must do so once.
        EXPECT_EQ(Debug::CountContaining(c.reported), 1u) << c.json;
        // The same fields are compared for every row, which also shows that a bad value does not
        // disturb its neighbours.
        EXPECT_EQ(s.standIn.adNetwork.banner.loadSeconds, d.standIn.adNetwork.banner.loadSeconds);
        EXPECT_EQ(s.standIn.haptics.useDevice, d.standIn.haptics.useDevice);
        EXPECT_EQ(s.standIn.seed, d.standIn.seed);
        EXPECT_EQ(s.standIn.adNetwork.rewarded.failFirst, d.standIn.adNetwork.rewarded.failFirst);
        EXPECT_EQ(s.account.adNetwork.bannerId, d.account.adNetwork.bannerId);
        EXPECT_EQ(s.standIn.haptics.popMilliseconds, d.standIn.haptics.popMilliseconds);
        EXPECT_EQ(s.standIn.haptics.popStrength, d.standIn.haptics.popStrength);
    }
}

// Nested(2) gives {"standIn":{"a":{"a":1}}}; the extra one in levels + 1 closes the outer object.
std::string Nested(int levels) {
    std::string text = R"({"standIn":)";
    for (int i = 0; i < levels; ++i) text += R"({"a":)";
    text += "1";
    text.append(levels + 1, '}');
    return text;
}

// A file the loader cannot use at all: every setting keeps its default and one warning names the
// file and, where there is one, the key it was reading; nothing throws.
TEST(PlatformSettings, UnusableFilesKeepEveryDefaultWithOneWarningNamingFileAndKey) {
    // The name labels failures, since some documents are far too long to print. The json member
    // owns its text because some rows are built at run time.
    struct Case {
        const char* name;
        std::string json;
        std::string reported;
    };
    // Byte positions count from 1: 55 is the last digit of 1e999 in the first row, and 47 is the
    // brace after the trailing comma in SyntaxErrorInAKey. Editing the text before the error moves
    // these numbers.
    const Case cases[] = {
        {"NumberOverflow", R"({"links": {"moreGames": "x"}, "standIn": {"seed": 1e999}})",
         "a number is too large to read (near byte 55, at key standIn.seed)"},
        {"NegativeOverflow", R"({"standIn": {"haptics": {"popStrength": -1e400}}})",
         "at key standIn.haptics.popStrength"},
        {"DeepNesting", Nested(50000), "nests deeper than 16 levels, at key standIn.a.a.a"},
        {"DeepArrays", R"({"standIn": )" + std::string(100000, '['),
         "nests deeper than 16 levels, at key standIn"},
        {"SyntaxErrorInAKey", R"({"standIn": {"review": {"requestSeconds": 0.3,}}})",
         "not valid JSON (error near byte 47, at key standIn.review.requestSeconds)"},
        {"SyntaxErrorInTheAccountSection", R"({"account": {"adNetwork": {"bannerId": "secret-unit-7" x}}})",
         "not valid JSON (error near byte 56, at key account.adNetwork.bannerId)"},
        {"UnknownAccountKeyIsNotNamed", R"({"account": {"secret-unit-7": 1e999}})",
         "at key a key in the account section (not named here)"},
        {"InvalidUtf8", "{\"links\": {\"moreGames\": \"\xff\xfe\"}}", "not valid JSON"},
    };
    const ph::test::TempFolder folder;  // the suite runs this binary several times at once
    const std::string path = std::filesystem::path(folder.path()) / "unusable.json";
    const PlatformSettings d = PlatformSettings::Defaults();
    // This silences printing only; the lines are still captured and read below.
    Debug::SetPrintLevel(LogLevel::Off);
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before Load opens it. Opening it again for the next row truncates the old
        // content.
        std::ofstream(path, std::ios::binary) << c.json;
        Debug::ClearCaptured();
        const PlatformSettings s = PlatformSettings::Load(path);
        EXPECT_EQ(s.standIn.seed, d.standIn.seed) << c.name;
        // The first row sets moreGames to "x" before the bad number, so this shows that values
        // read ahead of an error are dropped too.
        EXPECT_EQ(s.links.moreGames, d.links.moreGames) << c.name;
        const std::vector<LogLine> lines = Debug::Captured();
        // Must be an ASSERT: the checks below index lines[0].
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].level, LogLevel::Warning) << c.name;
        EXPECT_NE(lines[0].text.find("Settings: " + path + ": "), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reported), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("every setting keeps its default"), std::string::npos) << lines[0].text;
        // Two rows put this text in the account section, once as a value and once as a key;
        // neither may reach the log.
        EXPECT_EQ(lines[0].text.find("secret-unit-7"), std::string::npos) << lines[0].text;
        // Keeps the full path of a deeply nested key out of the message: 50000 levels of ".a"
        // alone would take 100000 characters.
        EXPECT_LT(lines[0].text.size(), 300u) << c.name;
    }
}

TEST(PlatformSettings, OutOfRangeBehaviourIsClampedNotTakenAsIs) {
    std::vector<std::string> problems;
    // A number of the right type moves to the nearest limit instead of falling back to the
    // default: 1.7 becomes 1, and -2, -1 and -0.5 become 0.
    const PlatformSettings s = PlatformSettings::Parse(
        R"({"standIn": {"adNetwork": {"interstitial": {"fillRate": 1.7, "failFirst": -2, "loadSeconds": -1}},
                        "secondAdNetwork": {"mrec": {"fillRate": -0.5}}}})",
        &problems);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.fillRate, 1.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.failFirst, 0);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.loadSeconds, 0.0f);
    EXPECT_EQ(s.standIn.secondAdNetwork.rectBanner.fillRate, 0.0f);
    // Clamping is still reported, under the JSON key mrec.
    EXPECT_TRUE(Mentions(problems, "standIn.secondAdNetwork.mrec.fillRate"));
}

TEST(PlatformSettings, UnreadableFilesGiveTheDefaults) {
    Debug::SetPrintLevel(LogLevel::Off);
    const PlatformSettings missing = PlatformSettings::Load("/nonexistent/pawhaven-settings.json");
    EXPECT_EQ(missing.account.secondAdNetwork.bannerId, "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(Debug::CountContaining("cannot read /nonexistent/pawhaven-settings.json"), 1u);
    std::vector<std::string> problems;
    // The links object is complete and only the outer one is left open, yet its "x" must not be
    // kept.
    const PlatformSettings broken = PlatformSettings::Parse(R"({"links": {"moreGames": "x"},)", &problems);
    EXPECT_EQ(broken.links.moreGames, PlatformSettings::Defaults().links.moreGames);
    EXPECT_TRUE(Mentions(problems, "not valid JSON"));
}

// An account value that is also part of the text put in its place must not send the blanking-out
// round in circles (it used to find the value again inside its own replacement, for ever).
TEST(PlatformSettings, AnAccountValueInsideItsOwnReplacementIsBlankedOnce) {
    std::vector<std::string> problems;
    PlatformSettings::Parse(
        R"({"account": {"adNetwork": {"bannerId": "setting"}}, "standIn": {"setting": 1}})", &problems);
    // The banner id itself is accepted, so the unknown key is the only problem.
    ASSERT_EQ(problems.size(), 1u);
    // The unknown key has the same text as the banner id, so its name is masked as an account
    // value would be.
    EXPECT_EQ(problems[0], "unknown key standIn.<account setting> is ignored");
}

// Splits a Markdown table row into trimmed cells: "| a | 1 |" gives "a" and "1". Text before the
// first bar and after the last is ignored, and a line with fewer than two bars gives no cells. A
// bar inside a cell would split it.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = line.find('|');
    while (at != std::string::npos) {
        const std::size_t next = line.find('|', at + 1);
        if (next == std::string::npos) break;
        std::string cell = line.substr(at + 1, next - at - 1);
        // For a blank cell find_first_not_of returns npos and this erases everything; the next
        // line then computes npos + 1, which is 0, and erases nothing more.
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
        at = next;
    }
    return cells;
}

// docs/platform.md is the reference for whoever writes a settings file: every key with its
// default. Keys of the ad formats sit in one table, a column per network and format.
TEST(PlatformSettings, EveryKeyIsDocumentedWithItsDefault) {
    // This file lives in tests/platform/ of the source tree.
    // Ninja may name it relative to the build folder, which is the parent of the tests' working folder.
    std::filesystem::path source = __FILE__;
    if (source.is_relative() && !std::filesystem::exists(source))
        source = std::filesystem::current_path().parent_path() / source;
    const std::filesystem::path docs = source.parent_path() / "../../docs/platform.md";
    std::ifstream in(docs);
    ASSERT_TRUE(in) << "docs/platform.md is missing";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::map<std::string, std::string> plain;                            // `key` -> its row
    std::map<std::pair<std::string, std::string>, std::string> formats;  // (column, field) -> cell
    std::vector<std::string> header;
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = Cells(line);
        // A line without cells ends the table, so the rows of the next one count as plain unless a
        // new "format field" header appears.
        if (cells.empty()) {
            header.clear();
            continue;
        }
        if (cells[0] == "format field") {
            header = cells;
            continue;
        }
        // Only names in backticks are keys, which skips the dashed separator row and the headers
        // of other tables. The size test leaves at least one character between the backticks.
        if (cells[0].size() > 2 && cells[0].front() == '`') {
            const std::string name = cells[0].substr(1, cells[0].size() - 2);
            if (header.empty()) {
                plain[name] = line;
            } else {
                // Column 0 holds the field name, so values start at 1. Both bounds are needed
                // because a row and its header can differ in length.
                for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i)
                    formats[{header[i], name}] = cells[i];
            }
        }
    }
    for (const SettingsKey& key : DescribeSettingsKeys()) {
        if (auto it = plain.find(key.key); it != plain.end()) {
            EXPECT_NE(it->second.find(key.defaultValue), std::string::npos)
                << key.key << " default " << key.defaultValue;
            continue;
        }
        // standIn.<network>.<format>.<field>
        const std::string rest = key.key.substr(std::string("standIn.").size());
        // standIn.adNetwork.banner.fillRate is looked up as column adNetwork.banner and field
        // fillRate, so the column titles must be spelt exactly that way.
        const std::size_t last = rest.rfind('.');
        auto cell = formats.find({rest.substr(0, last), rest.substr(last + 1)});
        // The cut above drops eight characters whatever they are, so the prefix is checked before
        // a match counts.
        if (key.key.rfind("standIn.", 0) != 0 || cell == formats.end()) {
            ADD_FAILURE() << key.key << " is not in docs/platform.md";
            continue;
        }
        // A format cell must equal the default exactly, while a plain row only has to contain it
        // somewhere.
        EXPECT_EQ(cell->second, key.defaultValue) << key.key;
    }
}

}  // namespace
}  // namespace ph::platform

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/settings/platform_settings.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(PlatformSettings, DefaultsCarryTheAdapterDefaultsAndStandInBehaviour) {
    const PlatformSettings s = PlatformSettings::Load("");
    EXPECT_EQ(s.account.secondAdNetwork.bannerId, "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(s.account.secondAdNetwork.mrecId, "ENTER_MREC_AD_UNIT_ID_HERE");
    const std::string& key = s.account.secondAdNetwork.sdkKey;
    EXPECT_EQ(key.size(), 86u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(c) || c == '-' || c == '_'; }));
    for (const std::string& id : {s.account.secondAdNetwork.interstitialId, s.account.secondAdNetwork.rewardedId}) {
        EXPECT_EQ(id.size(), 16u);
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c); })) << id;
    }
    // Every ad object of the first network has its own, non-empty unit.
    const AdNetworkAccount& a = s.account.adNetwork;
    std::vector<std::string> units{a.bannerId, a.rectBannerId, a.interstitialCustomId, a.interstitialHighId,
                                   a.interstitialMediumId, a.interstitialLowId, a.rewardedId, a.appOpenId};
    std::sort(units.begin(), units.end());
    EXPECT_EQ(std::unique(units.begin(), units.end()), units.end());
    EXPECT_FALSE(units.front().empty());
    EXPECT_FALSE(s.links.privacyPolicy.empty());
    EXPECT_FALSE(s.links.moreGames.empty());
    EXPECT_EQ(s.standIn.analytics.dependencyStatus, "Available");
    // A rewarded ad can be closed early (and then pays nothing); an interstitial only after its countdown.
    EXPECT_EQ(s.standIn.adNetwork.rewarded.closeButtonAfter, 0.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.closeButtonAfter, s.standIn.adNetwork.interstitial.showSeconds);
}

TEST(PlatformSettings, FileOverridesOnlyTheKeysItSets) {
    std::vector<std::string> problems;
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
    EXPECT_TRUE(problems.empty()) << problems.front();
    const PlatformSettings d = PlatformSettings::Defaults();
    EXPECT_EQ(s.account.adNetwork.rewardedId, "unit-r");
    EXPECT_EQ(s.account.adNetwork.bannerId, d.account.adNetwork.bannerId);
    EXPECT_EQ(s.account.secondAdNetwork.sdkKey, "key-1");
    EXPECT_EQ(s.links.moreGames, "https://example.org/games");
    EXPECT_EQ(s.links.privacyPolicy, d.links.privacyPolicy);
    EXPECT_EQ(s.standIn.seed, 7u);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.fillRate, 0.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.failFirst, 2);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.errorCode, 2);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.loadSeconds, 4.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.errorMessage, d.standIn.adNetwork.interstitial.errorMessage);
    EXPECT_EQ(s.standIn.adNetwork.rewarded.fillRate, 1.0f);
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
    const Case cases[] = {
        {R"({"standIn": {"adNetwork": {"banner": {"loadSeconds": "fast"}}}})", "standIn.adNetwork.banner.loadSeconds"},
        {R"({"standIn": {"haptics": {"useDevice": 1}}})", "standIn.haptics.useDevice"},
        {R"({"standIn": {"seed": -3}})", "standIn.seed"},
        {R"({"standIn": {"adNetwork": {"rewarded": {"failFirst": 1.5}}}})", "standIn.adNetwork.rewarded.failFirst"},
        {R"({"account": {"adNetwork": {"bannerId": 12}}})", "account.adNetwork.bannerId"},
        {R"({"standIn": {"adNetwork": {"banner": {"fillrate": 0.5}}}})", "standIn.adNetwork.banner.fillrate"},
        {R"({"standIn": {"secondAdNetwork": {"appOpen": {"fillRate": 0}}}})", "standIn.secondAdNetwork.appOpen"},
        {R"({"standin": {"seed": 2}})", "outside the standIn and links sections"},
        {R"([1, 2])", "one JSON object"},
    };
    const PlatformSettings d = PlatformSettings::Defaults();
    for (const Case& c : cases) {
        Debug::ClearCaptured();
        std::vector<std::string> problems;
        const PlatformSettings s = PlatformSettings::Parse(c.json, &problems);
        EXPECT_TRUE(Mentions(problems, c.reported)) << c.json;
        EXPECT_EQ(Debug::CountContaining(c.reported), 1u) << c.json;
        EXPECT_EQ(s.standIn.adNetwork.banner.loadSeconds, d.standIn.adNetwork.banner.loadSeconds);
        EXPECT_EQ(s.standIn.haptics.useDevice, d.standIn.haptics.useDevice);
        EXPECT_EQ(s.standIn.seed, d.standIn.seed);
        EXPECT_EQ(s.standIn.adNetwork.rewarded.failFirst, d.standIn.adNetwork.rewarded.failFirst);
        EXPECT_EQ(s.account.adNetwork.bannerId, d.account.adNetwork.bannerId);
    }
}

TEST(PlatformSettings, OutOfRangeBehaviourIsClampedNotTakenAsIs) {
    std::vector<std::string> problems;
    const PlatformSettings s = PlatformSettings::Parse(
        R"({"standIn": {"adNetwork": {"interstitial": {"fillRate": 1.7, "failFirst": -2, "loadSeconds": -1}},
                        "secondAdNetwork": {"mrec": {"fillRate": -0.5}}}})",
        &problems);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.fillRate, 1.0f);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.failFirst, 0);
    EXPECT_EQ(s.standIn.adNetwork.interstitial.loadSeconds, 0.0f);
    EXPECT_EQ(s.standIn.secondAdNetwork.rectBanner.fillRate, 0.0f);
    EXPECT_TRUE(Mentions(problems, "standIn.secondAdNetwork.mrec.fillRate"));
}

TEST(PlatformSettings, UnreadableFilesGiveTheDefaults) {
    Debug::SetPrintLevel(LogLevel::Off);
    const PlatformSettings missing = PlatformSettings::Load("/nonexistent/pawhaven-settings.json");
    EXPECT_EQ(missing.account.secondAdNetwork.bannerId, "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(Debug::CountContaining("cannot read /nonexistent/pawhaven-settings.json"), 1u);
    std::vector<std::string> problems;
    const PlatformSettings broken = PlatformSettings::Parse(R"({"links": {"moreGames": "x"},)", &problems);
    EXPECT_EQ(broken.links.moreGames, PlatformSettings::Defaults().links.moreGames);
    EXPECT_TRUE(Mentions(problems, "not valid JSON"));
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = line.find('|');
    while (at != std::string::npos) {
        const std::size_t next = line.find('|', at + 1);
        if (next == std::string::npos) break;
        std::string cell = line.substr(at + 1, next - at - 1);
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
    const std::filesystem::path docs = std::filesystem::path(__FILE__).parent_path() / "../../docs/platform.md";
    std::ifstream in(docs);
    ASSERT_TRUE(in) << "docs/platform.md is missing";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::map<std::string, std::string> plain;  // `key` -> its row
    std::map<std::pair<std::string, std::string>, std::string> formats;  // (column, field) -> cell
    std::vector<std::string> header;
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.empty()) {
            header.clear();
            continue;
        }
        if (cells[0] == "format field") {
            header = cells;
            continue;
        }
        if (cells[0].size() > 2 && cells[0].front() == '`') {
            const std::string name = cells[0].substr(1, cells[0].size() - 2);
            if (header.empty()) {
                plain[name] = line;
            } else {
                for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i) formats[{header[i], name}] = cells[i];
            }
        }
    }
    for (const SettingsKey& key : DescribeSettingsKeys()) {
        if (auto it = plain.find(key.key); it != plain.end()) {
            EXPECT_NE(it->second.find(key.defaultValue), std::string::npos) << key.key << " default " << key.defaultValue;
            continue;
        }
        // standIn.<network>.<format>.<field>
        const std::string rest = key.key.substr(std::string("standIn.").size());
        const std::size_t last = rest.rfind('.');
        auto cell = formats.find({rest.substr(0, last), rest.substr(last + 1)});
        if (key.key.rfind("standIn.", 0) != 0 || cell == formats.end()) {
            ADD_FAILURE() << key.key << " is not in docs/platform.md";
            continue;
        }
        EXPECT_EQ(cell->second, key.defaultValue) << key.key;
    }
}

}  // namespace
}  // namespace ph::platform

#include "platform/settings/platform_settings.h"

#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace ph::platform {
namespace {

using nlohmann::json;

// 86 characters of letters, digits, "-" and "_", the shape of the second network's key.
constexpr char kStandInSdkKey[] =
    "StandIn-SdkKey_pawhaven-0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWX_";
static_assert(sizeof(kStandInSdkKey) - 1 == 86);

AdFormatBehaviour Format(float loadSeconds, double revenue, float showSeconds, float closeButtonAfter, int errorCode,
                         const char* errorMessage) {
    AdFormatBehaviour f;
    f.loadSeconds = loadSeconds;
    f.revenue = revenue;
    f.showSeconds = showSeconds;
    f.closeButtonAfter = closeButtonAfter;
    f.errorCode = errorCode;
    f.errorMessage = errorMessage;
    return f;
}

// Visits every setting with its key, in file order. One list serves loading, the key table of the
// docs and the account-value list, so a new setting cannot be loaded but left undocumented.
enum class FormatKind { AdView, FullScreen, Rewarded };

template <class Visitor>
void VisitFormat(const std::string& prefix, AdFormatBehaviour& f, FormatKind kind, Visitor& v) {
    v(prefix + "loadSeconds", f.loadSeconds, false);
    v(prefix + "fillRate", f.fillRate, false);
    v(prefix + "failFirst", f.failFirst, false);
    v(prefix + "errorCode", f.errorCode, false);
    v(prefix + "errorMessage", f.errorMessage, false);
    v(prefix + "revenue", f.revenue, false);
    v(prefix + "currency", f.currency, false);
    if (kind == FormatKind::AdView) return;  // banners are not shown full-screen
    v(prefix + "showSeconds", f.showSeconds, false);
    v(prefix + "closeButtonAfter", f.closeButtonAfter, false);
    v(prefix + "autoCloseAfter", f.autoCloseAfter, false);
    v(prefix + "failShow", f.failShow, false);
    v(prefix + "showErrorCode", f.showErrorCode, false);
    v(prefix + "showErrorMessage", f.showErrorMessage, false);
    if (kind != FormatKind::Rewarded) return;
    v(prefix + "rewardType", f.rewardType, false);
    v(prefix + "rewardAmount", f.rewardAmount, false);
}

// Where each stand-in network sits in the file. The second network calls its rectangle banner
// "mrec" and has no app-open ad.
struct NetworkKeys {
    const char* prefix;
    AdNetworkBehaviour StandInSettings::*network;
    bool hasAppOpen;
    const char* rectName;
};
constexpr NetworkKeys kNetworks[] = {
    {"standIn.adNetwork.", &StandInSettings::adNetwork, true, "rectBanner"},
    {"standIn.secondAdNetwork.", &StandInSettings::secondAdNetwork, false, "mrec"},
};

// A network's formats with their key prefixes, in file order; loading and checking both go by it.
template <class Call>
void ForEachFormat(const NetworkKeys& keys, AdNetworkBehaviour& n, Call&& call) {
    const std::string prefix = keys.prefix;
    call(prefix + "banner.", n.banner, FormatKind::AdView);
    call(prefix + keys.rectName + ".", n.rectBanner, FormatKind::AdView);
    call(prefix + "interstitial.", n.interstitial, FormatKind::FullScreen);
    call(prefix + "rewarded.", n.rewarded, FormatKind::Rewarded);
    if (keys.hasAppOpen) call(prefix + "appOpen.", n.appOpen, FormatKind::FullScreen);
}

template <class Visitor>
void VisitNetwork(const NetworkKeys& keys, AdNetworkBehaviour& n, Visitor& v) {
    const std::string prefix = keys.prefix;
    v(prefix + "name", n.name, false);
    v(prefix + "mediatedNetwork", n.mediatedNetwork, false);
    v(prefix + "initSeconds", n.initSeconds, false);
    ForEachFormat(keys, n, [&v](const std::string& formatPrefix, AdFormatBehaviour& f, FormatKind kind) {
        VisitFormat(formatPrefix, f, kind, v);
    });
}

template <class Visitor>
void VisitAll(PlatformSettings& s, Visitor& v) {
    AdNetworkAccount& a = s.account.adNetwork;
    v("account.adNetwork.bannerId", a.bannerId, true);
    v("account.adNetwork.rectBannerId", a.rectBannerId, true);
    v("account.adNetwork.interstitialCustomId", a.interstitialCustomId, true);
    v("account.adNetwork.interstitialHighId", a.interstitialHighId, true);
    v("account.adNetwork.interstitialMediumId", a.interstitialMediumId, true);
    v("account.adNetwork.interstitialLowId", a.interstitialLowId, true);
    v("account.adNetwork.rewardedId", a.rewardedId, true);
    v("account.adNetwork.appOpenId", a.appOpenId, true);
    SecondAdNetworkAccount& b = s.account.secondAdNetwork;
    v("account.secondAdNetwork.sdkKey", b.sdkKey, true);
    v("account.secondAdNetwork.interstitialId", b.interstitialId, true);
    v("account.secondAdNetwork.rewardedId", b.rewardedId, true);
    v("account.secondAdNetwork.bannerId", b.bannerId, true);
    v("account.secondAdNetwork.mrecId", b.mrecId, true);
    v("account.analytics.projectId", s.account.analytics.projectId, true);
    v("account.analytics.gameKey", s.account.analytics.gameKey, true);
    v("account.analytics.secretKey", s.account.analytics.secretKey, true);
    v("links.privacyPolicy", s.links.privacyPolicy, false);
    v("links.moreGames", s.links.moreGames, false);
    StandInSettings& t = s.standIn;
    v("standIn.seed", t.seed, false);
    for (const NetworkKeys& keys : kNetworks) VisitNetwork(keys, t.*keys.network, v);
    v("standIn.analytics.dependencyStatus", t.analytics.dependencyStatus, false);
    v("standIn.analytics.dependencyCheckSeconds", t.analytics.dependencyCheckSeconds, false);
    v("standIn.review.requestSeconds", t.review.requestSeconds, false);
    v("standIn.review.requestError", t.review.requestError, false);
    v("standIn.review.launchError", t.review.launchError, false);
    v("standIn.review.dialogAutoCloseAfter", t.review.dialogAutoCloseAfter, false);
    v("standIn.haptics.useDevice", t.haptics.useDevice, false);
    v("standIn.haptics.popMilliseconds", t.haptics.popMilliseconds, false);
    v("standIn.haptics.popStrength", t.haptics.popStrength, false);
}

const json* Find(const json& root, const std::string& key) {
    const json* node = &root;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Reads each known key that the file sets; a value of the wrong kind leaves the default.
struct Reader {
    const json& root;
    std::vector<std::string>& problems;
    std::set<std::string> known;

    void Wrong(const std::string& key, const char* kind) {
        problems.push_back(key + " should be " + kind + "; the default stays");
    }
    template <class T>
    void operator()(const std::string& key, T& field, bool) {
        known.insert(key);
        const json* value = Find(root, key);
        if (!value) return;
        if constexpr (std::is_same_v<T, std::string>) {
            if (value->is_string()) field = value->get<std::string>();
            else Wrong(key, "text");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value->is_boolean()) field = value->get<bool>();
            else Wrong(key, "true or false");
        } else if constexpr (std::is_integral_v<T>) {
            if (value->is_number_integer() && (!std::is_unsigned_v<T> || value->get<long long>() >= 0))
                field = value->get<T>();
            else Wrong(key, std::is_unsigned_v<T> ? "a whole number, 0 or more" : "a whole number");
        } else {
            if (value->is_number()) field = value->get<T>();
            else Wrong(key, "a number");
        }
    }
};

void FindUnknown(const json& node, const std::string& prefix, const std::set<std::string>& known,
                 std::vector<std::string>& problems) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (known.count(key)) continue;
        if (it->is_object()) FindUnknown(*it, key, known, problems);
        // Only keys of the sections without secrets are named: elsewhere a stray key may be an
        // identifier pasted in as a key.
        else if (key.rfind("standIn.", 0) == 0 || key.rfind("links.", 0) == 0)
            problems.push_back("unknown key " + key + " is ignored");
        else if (key.rfind("account.", 0) == 0)
            problems.push_back("an unknown key in the account section is ignored (account keys are not named here)");
        else
            problems.push_back("an unknown key outside the standIn and links sections is ignored (not named here)");
    }
}

void Sanitise(AdFormatBehaviour& f, const std::string& prefix, std::vector<std::string>& problems) {
    if (f.fillRate < 0.0f || f.fillRate > 1.0f) {
        problems.push_back(prefix + "fillRate must lie from 0 to 1; it is clamped");
        f.fillRate = f.fillRate < 0.0f ? 0.0f : 1.0f;
    }
    if (f.failFirst < 0) {
        problems.push_back(prefix + "failFirst must be 0 or more; 0 is used");
        f.failFirst = 0;
    }
    for (float* seconds : {&f.loadSeconds, &f.showSeconds, &f.closeButtonAfter}) {
        if (*seconds < 0.0f) {
            problems.push_back(prefix + "seconds must not be negative; 0 is used");
            *seconds = 0.0f;
        }
    }
}

// A key the file got wrong may itself be an account value pasted in the wrong place; blank any
// account value out of the messages before they reach the log.
void Redact(std::vector<std::string>& problems, const std::vector<std::string>& secrets) {
    for (std::string& p : problems) {
        for (const std::string& secret : secrets) {
            if (secret.empty()) continue;
            for (std::size_t at = p.find(secret); at != std::string::npos; at = p.find(secret, at))
                p.replace(at, secret.size(), "<account setting>");
        }
    }
}

void Report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) Debug::LogWarning("Settings: " + p);
}

}  // namespace

PlatformSettings PlatformSettings::Defaults() {
    PlatformSettings s;
    s.account.adNetwork = {"standin-banner", "standin-rect-banner", "standin-interstitial-custom",
                           "standin-interstitial-high", "standin-interstitial-medium", "standin-interstitial-low",
                           "standin-rewarded", "standin-app-open"};
    s.account.secondAdNetwork = {kStandInSdkKey, "1a2b3c4d5e6f7a8b", "8b7a6f5e4d3c2b1a", "ENTER_BANNER_AD_UNIT_ID_HERE",
                                 "ENTER_MREC_AD_UNIT_ID_HERE"};
    s.account.analytics = {"pawhaven-standin", "standin-game-key", "standin-secret-key"};
    s.links = {"https://example.com/pawhaven/privacy-policy", "https://example.com/pawhaven/more-games"};

    AdNetworkBehaviour& first = s.standIn.adNetwork;
    first.name = "admob";
    first.mediatedNetwork = "StandInMediationAdapter";
    first.initSeconds = 0.3f;
    first.banner = Format(0.8f, 0.0005, 0.0f, 0.0f, 3, "No fill.");
    first.rectBanner = Format(1.0f, 0.002, 0.0f, 0.0f, 3, "No fill.");
    first.interstitial = Format(1.0f, 0.012, 5.0f, 5.0f, 3, "No fill.");
    first.rewarded = Format(1.5f, 0.025, 15.0f, 0.0f, 3, "No fill.");
    first.appOpen = Format(0.8f, 0.008, 5.0f, 0.0f, 3, "No fill.");

    AdNetworkBehaviour& second = s.standIn.secondAdNetwork;
    second.name = "MAX";
    second.mediatedNetwork = "Stand-in Exchange";
    second.initSeconds = 0.5f;
    second.banner = Format(0.8f, 0.0006, 0.0f, 0.0f, 204, "No Fill");
    second.rectBanner = Format(1.0f, 0.0025, 0.0f, 0.0f, 204, "No Fill");
    second.interstitial = Format(1.0f, 0.015, 5.0f, 5.0f, 204, "No Fill");
    second.rewarded = Format(1.5f, 0.03, 15.0f, 0.0f, 204, "No Fill");
    second.appOpen = Format(0.8f, 0.0, 5.0f, 0.0f, 204, "No Fill");  // the second network has none
    return s;
}

PlatformSettings PlatformSettings::Parse(const std::string& text, std::vector<std::string>* problemsOut) {
    PlatformSettings s = Defaults();
    std::vector<std::string> problems;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Only the position: the parser's own message quotes the text around the error, which
        // may be an account setting.
        problems.push_back("the file is not valid JSON (error near byte " + std::to_string(e.byte) +
                           "); every setting keeps its default");
        Report(problems);
        if (problemsOut) *problemsOut = problems;
        return s;
    }
    if (!root.is_object()) {
        problems.push_back("the file must hold one JSON object; every setting keeps its default");
    } else {
        Reader reader{root, problems, {}};
        VisitAll(s, reader);
        FindUnknown(root, "", reader.known, problems);
        for (const NetworkKeys& keys : kNetworks) {
            auto check = [&problems](const std::string& prefix, AdFormatBehaviour& f, FormatKind) {
                Sanitise(f, prefix, problems);
            };
            ForEachFormat(keys, s.standIn.*keys.network, check);
        }
    }
    Redact(problems, s.AccountValues());
    Report(problems);
    if (problemsOut) *problemsOut = problems;
    return s;
}

PlatformSettings PlatformSettings::Load(const std::string& path) {
    if (path.empty()) return Defaults();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Settings: cannot read " + path + "; every setting keeps its default");
        return Defaults();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

PlatformSettings PlatformSettings::LoadFromApplication() { return Load(Application::settingsPath()); }

std::vector<std::string> PlatformSettings::AccountValues() const {
    std::vector<std::string> values;
    PlatformSettings copy = *this;
    auto collect = [&](const std::string&, auto& field, bool secret) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            if (secret) values.push_back(field);
        }
    };
    VisitAll(copy, collect);
    return values;
}

std::vector<SettingsKey> DescribeSettingsKeys() {
    std::vector<SettingsKey> keys;
    PlatformSettings s = PlatformSettings::Defaults();
    auto describe = [&](const std::string& key, auto& field, bool secret) {
        // Floats in their shortest text ("0.3", not the double nearest to the float).
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) keys.push_back({key, fmt::format("{}", field), secret});
        else keys.push_back({key, json(field).dump(), secret});
    };
    VisitAll(s, describe);
    return keys;
}

}  // namespace ph::platform

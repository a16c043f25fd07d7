#include "platform/settings/platform_settings.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>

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

AdFormatBehaviour Format(float loadSeconds, double revenue, float showSeconds, float closeButtonAfter,
                         int errorCode, const char* errorMessage) {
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
        const std::string part =
            key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// How a message may name `key`: known keys and keys of the sections without secrets by their name,
// elsewhere only by section, since a stray key there may be an identifier pasted in as a key.
std::string NameOf(const std::string& key, const std::set<std::string>& known) {
    if (known.count(key) || key.rfind("standIn.", 0) == 0 || key.rfind("links.", 0) == 0 ||
        key == "standIn" || key == "links" || key == "account")
        return key;
    if (key.rfind("account.", 0) == 0) return "a key in the account section (not named here)";
    return "a key outside the standIn and links sections (not named here)";
}

// Every key the settings have, without reading a file; made once.
const std::set<std::string>& KnownKeys();

// A first pass over the text that bounds how deep it nests before any tree is built, and that
// knows which key it was reading when the text turns out to be faulty. The library's own error
// texts are not used: they quote the text around the error, which may be an account setting.
class ShapeCheck final : public json::json_sax_t {
public:
    static constexpr std::size_t kMaxDepth = 16;  // the deepest real key sits 5 levels down

    enum class Fault { None, Syntax, NumberTooLarge, TooDeep };
    Fault fault = Fault::None;
    std::size_t byte = 0;
    std::string faultKey;  // the dotted key being read when the fault came, "" at the top

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t& name) override {
        keys_.back() = name;
        return true;
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // 406 is the library's "number overflow": a number that no double holds.
        fault = e.id == 406 ? Fault::NumberTooLarge : Fault::Syntax;
        byte = position;
        faultKey = Path();
        return false;
    }

private:
    bool Enter() {
        if (keys_.size() >= kMaxDepth) {
            fault = Fault::TooDeep;
            faultKey = Path();
            return false;
        }
        keys_.emplace_back();
        return true;
    }
    bool Leave() {
        keys_.pop_back();
        return true;
    }
    std::string Path() const {
        std::string path;
        for (const std::string& k : keys_) {
            if (k.empty()) continue;  // an array, or an object before its first key
            if (!path.empty()) path.push_back('.');
            path += k;
        }
        return path;
    }
    std::vector<std::string> keys_;  // per open object or array, the key it is at
};

// Reads each known key that the file sets; a value of the wrong kind or out of range leaves the default.
struct Reader {
    const json& root;
    std::vector<std::string>& problems;

    void Wrong(const std::string& key, const std::string& kind) {
        problems.push_back(key + " should be " + kind + "; the default stays");
    }
    template <class T>
    void operator()(const std::string& key, T& field, bool) {
        const json* value = Find(root, key);
        if (!value) return;
        if constexpr (std::is_same_v<T, std::string>) {
            if (value->is_string())
                field = value->get<std::string>();
            else
                Wrong(key, "text");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value->is_boolean())
                field = value->get<bool>();
            else
                Wrong(key, "true or false");
        } else if constexpr (std::is_integral_v<T>) {
            using Limits = std::numeric_limits<T>;
            bool fits = false;
            if (value->is_number_unsigned()) {
                fits = value->get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
            } else if (value->is_number_integer()) {
                const std::int64_t n = value->get<std::int64_t>();
                fits = n >= static_cast<std::int64_t>(Limits::min()) &&
                       n <= static_cast<std::int64_t>(Limits::max());
            }
            if (fits)
                field = value->get<T>();
            else
                Wrong(key, fmt::format("a whole number between {} and {}", Limits::min(), Limits::max()));
        } else {
            // Past 1e38 a float is infinite; no behaviour needs numbers anywhere near that.
            constexpr double kLargest = 1e38;
            if (value->is_number() && std::fabs(value->get<double>()) <= kLargest)
                field = static_cast<T>(value->get<double>());
            else
                Wrong(key, "a number between -1e38 and 1e38");
        }
    }
};

// `path` is the dotted key of `node`; it grows and shrinks as the walk goes down and up, so no
// level holds a copy of it.
void FindUnknown(const json& node, std::string& path, const std::set<std::string>& known,
                 std::vector<std::string>& problems) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::size_t mark = path.size();
        if (!path.empty()) path.push_back('.');
        path += it.key();
        if (!known.count(path)) {
            if (it->is_object())
                FindUnknown(*it, path, known, problems);
            else if (path.rfind("standIn.", 0) == 0 || path.rfind("links.", 0) == 0)
                problems.push_back("unknown key " + path + " is ignored");
            else if (path.rfind("account.", 0) == 0)
                problems.push_back(
                    "an unknown key in the account section is ignored (account keys are not named here)");
            else
                problems.push_back(
                    "an unknown key outside the standIn and links sections is ignored (not named here)");
        }
        path.resize(mark);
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
            // The search goes on after the marker: a value may be part of the marker's own text.
            constexpr std::string_view kMarker = "<account setting>";
            for (std::size_t at = p.find(secret); at != std::string::npos;
                 at = p.find(secret, at + kMarker.size()))
                p.replace(at, secret.size(), kMarker);
        }
    }
}

void Report(const std::vector<std::string>& problems, const std::string& source) {
    const std::string prefix = source.empty() ? "Settings: " : "Settings: " + source + ": ";
    for (const std::string& p : problems) Debug::LogWarning(prefix + p);
}

// Why the text cannot be used at all, or "" when the shape check found nothing.
std::string ShapeFault(const ShapeCheck& check, const std::set<std::string>& known) {
    const std::string at = check.faultKey.empty() ? "" : ", at key " + NameOf(check.faultKey, known);
    switch (check.fault) {
        case ShapeCheck::Fault::None:
            return "";
        case ShapeCheck::Fault::Syntax:
            return "the file is not valid JSON (error near byte " + std::to_string(check.byte) + at + ")";
        case ShapeCheck::Fault::NumberTooLarge:
            return "a number is too large to read (near byte " + std::to_string(check.byte) + at + ")";
        case ShapeCheck::Fault::TooDeep:
            return "the file nests deeper than " + std::to_string(ShapeCheck::kMaxDepth) + " levels" + at;
    }
    return "";
}

}  // namespace

PlatformSettings PlatformSettings::Defaults() {
    PlatformSettings s;
    s.account.adNetwork = {"standin-banner",
                           "standin-rect-banner",
                           "standin-interstitial-custom",
                           "standin-interstitial-high",
                           "standin-interstitial-medium",
                           "standin-interstitial-low",
                           "standin-rewarded",
                           "standin-app-open"};
    s.account.secondAdNetwork = {kStandInSdkKey, "1a2b3c4d5e6f7a8b", "8b7a6f5e4d3c2b1a",
                                 "ENTER_BANNER_AD_UNIT_ID_HERE", "ENTER_MREC_AD_UNIT_ID_HERE"};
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

PlatformSettings PlatformSettings::Parse(const std::string& text, std::vector<std::string>* problemsOut,
                                         const std::string& source) {
    PlatformSettings s = Defaults();
    std::vector<std::string> problems;
    const std::set<std::string>& known = KnownKeys();
    ShapeCheck check;
    json::sax_parse(text, &check);
    std::string fault = ShapeFault(check, known);
    if (fault.empty()) {
        try {
            const json root = json::parse(text);
            if (!root.is_object()) {
                fault = "the file must hold one JSON object";
            } else {
                Reader reader{root, problems};
                VisitAll(s, reader);
                std::string path;
                FindUnknown(root, path, known, problems);
                for (const NetworkKeys& keys : kNetworks) {
                    auto sanitise = [&problems](const std::string& prefix, AdFormatBehaviour& f, FormatKind) {
                        Sanitise(f, prefix, problems);
                    };
                    ForEachFormat(keys, s.standIn.*keys.network, sanitise);
                }
            }
        } catch (const json::exception& e) {
            // The shape check lets through only what the library reads; should it still object,
            // the file is not used, and its text is not quoted.
            fault = "the file could not be read (JSON library error " + std::to_string(e.id) + ")";
        }
    }
    if (!fault.empty()) {
        s = Defaults();
        problems.assign(1, fault + "; every setting keeps its default");
    }
    Redact(problems, s.AccountValues());
    Report(problems, source);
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
    return Parse(text.str(), nullptr, path);
}

PlatformSettings PlatformSettings::LoadFromApplication() {
    return Load(Application::settingsPath());
}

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

namespace {
const std::set<std::string>& KnownKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> all;
        PlatformSettings s;
        auto collect = [&](const std::string& key, auto&, bool) { all.insert(key); };
        VisitAll(s, collect);
        return all;
    }();
    return keys;
}
}  // namespace

std::vector<SettingsKey> DescribeSettingsKeys() {
    std::vector<SettingsKey> keys;
    PlatformSettings s = PlatformSettings::Defaults();
    auto describe = [&](const std::string& key, auto& field, bool secret) {
        // Floats in their shortest text ("0.3", not the double nearest to the float).
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>)
            keys.push_back({key, fmt::format("{}", field), secret});
        else
            keys.push_back({key, json(field).dump(), secret});
    };
    VisitAll(s, describe);
    return keys;
}

}  // namespace ph::platform

/*
 * Turns analytics calls into JSON lines of the log and answers the dependency check through a
 * timer. The constructor settles the check's answer once, from the settings text. The shorter
 * LogEvent overloads wrap their arguments and pass them to the list overload, which alone tests
 * the collection switch. The log and the timer queue are held by reference and must outlive this
 * object.
 */
#include "platform/analytics/analytics_stand_in.h"

#include "engine/core/charconv_compat.h"

#include "engine/core/log.h"
#include "platform/core/timer_queue.h"

namespace ph::platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    // The bound 7 here and in the number test below must grow with the enumeration.
    for (int i = 0; i <= 7; ++i) {
        const auto status = static_cast<DependencyStatus>(i);
        if (text == DependencyStatusName(status)) return status;
    }
    int number = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number from 0 to 7: "3" gives UnavailableMissing, while "3x" stops
    // before the end, "8" is out of range and empty text is a conversion error, so these give
    // nothing.
    if (ec == std::errc() && end == text.data() + text.size() && number >= 0 && number <= 7)
        return static_cast<DependencyStatus>(number);
    return std::nullopt;
}

const char* AnalyticsParameter::typeName() const {
    // The cases follow the order of the variant's alternatives in the header; reordering those
    // would mislabel values.
    switch (value.index()) {
        case 0:
            return "string";
        case 1:
            return "double";
        default:
            return "long";
    }
}

namespace {
nlohmann::json ParameterJson(const AnalyticsParameter& p) {
    nlohmann::json j{{"name", p.name}, {"type", p.typeName()}};
    // Each alternative keeps its own JSON type, so a double 2.0 is written as 2.0 and a whole
    // number 2 as 2.
    std::visit([&](const auto& v) { j["value"] = v; }, p.value);
    return j;
}
}  // namespace

AnalyticsStandIn::AnalyticsStandIn(const AnalyticsBehaviour& behaviour, AnalyticsLog& log, TimerQueue& timers)
    : status_(DependencyStatus::UnavailableOther),
      checkSeconds_(behaviour.dependencyCheckSeconds),
      log_(log),
      timers_(timers) {
    // status_ already holds UnavailableOther, so text that does not parse needs only the warning.
    if (auto status = ParseDependencyStatus(behaviour.dependencyStatus)) {
        status_ = *status;
    } else {
        Debug::LogWarning(
            "Settings: standIn.analytics.dependencyStatus names no dependency status; "
            "the check answers UnavailableOther");
    }
}

void AnalyticsStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks_;
    const DependencyStatus status = status_;
    // The timer captures the callback and a copy of the status, not this object, so it can still
    // fire after the object is gone. Even a delay of zero waits for the queue's next Advance.
    timers_.After(checkSeconds_, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void AnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    // Written whatever the new value is, so the log shows where events stop and where they start
    // again.
    log_.Append({{"service", "analytics"}, {"kind", "collectionEnabled"}, {"value", enabled}});
}

void AnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    log_.Append({{"service", "analytics"}, {"kind", "userProperty"}, {"name", name}, {"value", value}});
}

void AnalyticsStandIn::SetSessionTimeoutDuration(std::chrono::milliseconds timeout) {
    log_.Append({{"service", "analytics"}, {"kind", "sessionTimeout"}, {"milliseconds", timeout.count()}});
}

void AnalyticsStandIn::LogEvent(std::string_view name) {
    LogEvent(name, std::vector<AnalyticsParameter>{});
}

void AnalyticsStandIn::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view parameterValue) {
    LogEvent(name, {AnalyticsParameter(std::string(parameterName), std::string(parameterValue))});
}

void AnalyticsStandIn::LogEvent(std::string_view name, std::string_view parameterName,
                                double parameterValue) {
    LogEvent(name, {AnalyticsParameter(std::string(parameterName), parameterValue)});
}

void AnalyticsStandIn::LogEvent(std::string_view name, std::string_view parameterName,
                                std::int64_t parameterValue) {
    LogEvent(name, {AnalyticsParameter(std::string(parameterName), parameterValue)});
}

void AnalyticsStandIn::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collectionEnabled_) return;
    // An array, since a JSON object would sort the parameters by name and hold only one of two
    // with the same name.
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsParameter& p : parameters) list.push_back(ParameterJson(p));
    log_.Append(
        {{"service", "analytics"}, {"kind", "event"}, {"event", name}, {"parameters", std::move(list)}});
}

}  // namespace ph::platform

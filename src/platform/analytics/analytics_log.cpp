/*
 * Serialises each JSON value before taking the lock, then opens the file on first use, writes and
 * flushes under that lock, so lines from different threads stay whole.
 */
#include "platform/analytics/analytics_log.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace ph::platform {

AnalyticsLog::AnalyticsLog() : AnalyticsLog(Application::persistentDataPath() + "/" + kFileName) {}

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {}

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

void AnalyticsLog::Append(nlohmann::json line) {
    if (Runtime::HasCurrent()) line["frame"] = Runtime::Current().clock().frameCount();
    // Replace, not throw, on text that is not UTF-8: an event name built from player input must
    // not take the game down.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex_);
    // One failed open is final: failed_ stays set, so later calls return below without trying or
    // logging again.
    if (!file_ && !failed_) {
        file_ = std::fopen(path_.c_str(), "ab");
        if (!file_) {
            failed_ = true;
            Debug::LogError("Analytics: cannot open " + path_ + " for writing; events are not recorded");
        }
    }
    if (!file_) return;
    // After a failed write the file stays open, so later lines are still tried; only lines written
    // and flushed in full are counted.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        if (!failed_) Debug::LogError("Analytics: writing " + path_ + " failed; events may be missing");
        failed_ = true;
        return;
    }
    ++written_;
}

std::size_t AnalyticsLog::linesWritten() const {
    std::lock_guard lock(mutex_);
    return written_;
}

}  // namespace ph::platform

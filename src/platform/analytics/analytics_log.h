#pragma once
// The stand-in analytics services' transport: each event becomes one JSON line appended to
// analytics.ndjson in the persistent data folder, written and flushed at once, so a test (or a
// person with `tail -f`) sees it as soon as the call returns and a crash loses nothing sent.
#include <cstdio>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace ph::platform {

class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.ndjson";

    // The file in Application::persistentDataPath() as it is at construction.
    AnalyticsLog();
    explicit AnalyticsLog(std::string path);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // Any thread. Adds the frame number when a runtime is running; a write failure is logged once.
    void Append(nlohmann::json line);
    const std::string& path() const { return path_; }
    std::size_t linesWritten() const;

private:
    std::string path_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::size_t written_ = 0;
};

}  // namespace ph::platform

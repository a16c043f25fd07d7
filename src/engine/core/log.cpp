#include "engine/core/log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ph {
namespace {

// A run of equal lines is kept once with its count, and each text once however many runs hold it,
// so a line that a frame writes again (alone or taking turns with another) costs no copy and no
// allocation.
struct CapturedRun {
    LogLevel level;
    const std::string* text;
    std::size_t count;
};

// The runs, oldest first, in a ring that only grows: at most kMaxCaptured runs, as every run holds
// at least one line.
class CapturedRuns {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    CapturedRun& front() { return ring_[head_]; }
    CapturedRun& back() { return ring_[(head_ + size_ - 1) % ring_.size()]; }
    const CapturedRun& operator[](std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    void pop_front() {
        head_ = (head_ + 1) % ring_.size();
        --size_;
    }
    void push_back(const CapturedRun& run) {
        if (size_ == ring_.size()) {
            std::vector<CapturedRun> grown;
            grown.reserve(std::max<std::size_t>(64, 2 * size_));
            for (std::size_t i = 0; i < size_; ++i) grown.push_back((*this)[i]);
            grown.resize(grown.capacity());
            ring_ = std::move(grown);
            head_ = 0;
        }
        ring_[(head_ + size_) % ring_.size()] = run;
        ++size_;
    }
    void clear() { head_ = size_ = 0; }

private:
    std::vector<CapturedRun> ring_;
    std::size_t head_ = 0, size_ = 0;
};

struct LogState {
    std::mutex mutex;
    CapturedRuns captured;
    std::map<std::string, std::size_t, std::less<>> texts;  // each captured text, with how many runs hold it
    std::size_t capturedLines = 0;  // the sum of the runs' counts, at most kMaxCaptured
    LogLevel printLevel = LogLevel::Info;
    // The terminal shows a run of one line once (a per-frame diagnostic would bury everything else);
    // the captured log keeps every line.
    std::string lastPrinted;
    LogLevel lastPrintedLevel = LogLevel::Info;
    int repeats = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

SDL_LogPriority PriorityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error:
            return SDL_LOG_PRIORITY_ERROR;
        default:
            return SDL_LOG_PRIORITY_INFO;
    }
}

const char* PriorityName(SDL_LogPriority priority) {
    switch (priority) {
        case SDL_LOG_PRIORITY_VERBOSE:
        case SDL_LOG_PRIORITY_DEBUG:
            return "debug";
        case SDL_LOG_PRIORITY_INFO:
            return "info";
        case SDL_LOG_PRIORITY_WARN:
            return "warning";
        default:
            return "error";
    }
}

// On a desktop the line goes to stderr as "[level][module] text"; SDL's own messages (other
// categories) get the module "sdl". On Android and in a browser SDL's output stays, since it is
// what reaches logcat and the browser console, and the level travels as the log priority.
void PrintLine(void*, int category, SDL_LogPriority priority, const char* message) {
    const char* module = category == SDL_LOG_CATEGORY_APPLICATION ? "" : "[sdl] ";
    std::fprintf(stderr, "[%s]%s%s\n", PriorityName(priority), module, message);
}

void InstallOutput() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
        SDL_LogSetOutputFunction(&PrintLine, nullptr);
#endif
    });
}

// Lines without a module tag are the game's own; the tag is added to the printed line only, so the
// captured text stays exactly what the game wrote.
void Print(LogLevel level, std::string_view text) {
    InstallOutput();
    const bool tagged = text.size() > 2 && text.front() == '[' && text.find("] ") != std::string_view::npos;
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, PriorityOf(level), "%s%.*s", tagged ? "" : "[game] ",
                   static_cast<int>(text.size()), text.data());
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    bool print = false;
    int repeatsBefore = 0;
    LogLevel repeatedLevel = LogLevel::Info;
    {
        std::lock_guard lock(state.mutex);
        print = level >= state.printLevel;
        if (state.capturedLines == Debug::kMaxCaptured) {
            CapturedRun& oldest = state.captured.front();
            if (--oldest.count == 0) {
                const auto held = state.texts.find(*oldest.text);
                if (--held->second == 0) state.texts.erase(held);
                state.captured.pop_front();
            }
            --state.capturedLines;
        }
        if (!state.captured.empty() && state.captured.back().level == level &&
            *state.captured.back().text == text) {
            ++state.captured.back().count;
        } else {
            auto held = state.texts.find(text);
            if (held == state.texts.end()) held = state.texts.emplace(std::string(text), 0).first;
            ++held->second;
            state.captured.push_back(CapturedRun{level, &held->first, 1});
        }
        ++state.capturedLines;
        if (print && level == state.lastPrintedLevel && text == state.lastPrinted) {
            ++state.repeats;
            return;
        }
        if (print) {
            repeatsBefore = state.repeats;
            repeatedLevel = state.lastPrintedLevel;
            state.repeats = 0;
            state.lastPrinted.assign(text);
            state.lastPrintedLevel = level;
        }
    }
    if (repeatsBefore > 0) {
        char line[64];  // no text built on the heap for it
        std::snprintf(line, sizeof line, "[log] the line above came %d more times", repeatsBefore);
        Print(repeatedLevel, line);
    }
    if (print) Print(level, text);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<LogLine> Debug::Captured() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<LogLine> lines;
    lines.reserve(state.capturedLines);
    for (std::size_t i = 0; i < state.captured.size(); ++i) {
        const CapturedRun& run = state.captured[i];
        lines.insert(lines.end(), run.count, LogLine{run.level, *run.text});
    }
    return lines;
}

void Debug::ClearCaptured() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captured.clear();
    state.texts.clear();
    state.capturedLines = 0;
}

std::size_t Debug::CountExact(std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::size_t count = 0;
    for (std::size_t i = 0; i < state.captured.size(); ++i)
        count += *state.captured[i].text == text ? state.captured[i].count : 0;
    return count;
}

std::size_t Debug::CountContaining(std::string_view fragment) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::size_t count = 0;
    for (std::size_t i = 0; i < state.captured.size(); ++i)
        count += state.captured[i].text->find(fragment) != std::string::npos ? state.captured[i].count : 0;
    return count;
}

void Debug::SetPrintLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.printLevel = level;
}

LogLevel Debug::PrintLevel() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.printLevel;
}

}  // namespace ph

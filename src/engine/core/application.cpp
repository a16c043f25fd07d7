/*
 * Holds the app's process-wide state in file-local globals behind static accessors. Quit stops
 * nothing itself: it leaves a request that stands until ResetQuit. Only that request and its exit
 * code are atomic; the paths and the focus flag have no guard between threads.
 */
#include "engine/core/application.h"

#include <atomic>
#include <utility>

namespace ph {
namespace {
std::string g_persistentDataPath = ".";
std::string g_temporaryCachePath = "./cache";
std::string g_settingsPath;
bool g_focused = true;
std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};

// "saves//" becomes "saves", while a lone "/" stays, as it is the root. An empty path stays empty.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

const std::string& Application::persistentDataPath() {
    return g_persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    g_persistentDataPath = WithoutTrailingSlash(std::move(path));
}
const std::string& Application::temporaryCachePath() {
    return g_temporaryCachePath;
}
void Application::SetTemporaryCachePath(std::string path) {
    g_temporaryCachePath = WithoutTrailingSlash(std::move(path));
}
const std::string& Application::settingsPath() {
    return g_settingsPath;
}
void Application::SetSettingsPath(std::string path) {
    g_settingsPath = std::move(path);
}
bool Application::isFocused() {
    return g_focused;
}
void Application::SetFocused(bool focused) {
    g_focused = focused;
}
void Application::Quit(int exitCode) {
    // The code is stored before the flag, so a thread that sees the request also sees its exit
    // code.
    g_exitCode = exitCode;
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
int Application::exitCode() {
    return g_exitCode;
}
void Application::ResetQuit() {
    g_quit = false;
    g_exitCode = 0;
}

}  // namespace ph

#pragma once
// Process-wide facts about the running app: where persistent data and rebuildable caches live,
// whether it is paused, the settings file. Set once by the app (or a test) before the first scene loads.
#include <string>

namespace ph {

class Application {
public:
    // The folder for saved progress, analytics logs and other persistent files (no trailing slash).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The folder for files the game can rebuild, such as compiled shaders (no trailing slash; ""
    // keeps none). Kept apart from saved progress: losing it costs only time.
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    // The settings file the account and link settings are read from ("" when none was given).
    static const std::string& settingsPath();
    static void SetSettingsPath(std::string path);

    static bool isFocused();
    static void SetFocused(bool focused);

    // Requests the app to stop at the end of the current frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void ResetQuit();
};

}  // namespace ph

#pragma once
// Scenes by build index (0 start, 1 gameplay). LoadScene is a request: at the end of the frame every
// object not marked to survive is disabled and destroyed, then the new scene is built and woken.
#include <functional>
#include <string>

namespace ph {

class SceneManager {
public:
    // Registers how to build the scene at `buildIndex` (its builder creates the scene's root objects).
    static void Register(int buildIndex, std::string name, std::function<void()> build);
    static void LoadScene(int buildIndex);
    static int activeSceneIndex();
    static std::string activeSceneName();
    static bool IsRegistered(int buildIndex);
    static int sceneCountInBuildSettings();
    static void ClearRegistry();

    struct Entry {
        std::string name;
        std::function<void()> build;
    };
    static const Entry* Get(int buildIndex);
};

}  // namespace ph

#pragma once
// Going to the background and coming back. Whoever notices it (the SDL event
// watch or pump, a script step) calls in on the main thread. SetBackground pauses audio at once, and
// every component gets OnApplicationPause at the platform-events slot of the next frame; from then
// on the runtime runs nothing until the return.
namespace ph {

class AppLifecycle {
public:
    void SetBackground(bool background);
    bool background() const { return background_; }

private:
    bool background_ = false;
};

}  // namespace ph

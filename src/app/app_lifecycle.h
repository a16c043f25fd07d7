#pragma once
// Going to the background and coming back. Whoever notices it (the SDL event watch, a script step)
// calls SetBackground on the main thread: audio pauses at once, and every component gets
// OnApplicationPause at the platform-events slot of the next frame.
namespace ph {

class AppLifecycle {
public:
    void SetBackground(bool background);
    bool background() const { return background_; }

private:
    bool background_ = false;
};

}  // namespace ph

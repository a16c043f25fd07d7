#pragma once
// The frame clock: one time sample per frame, handed to everyone through Time.
namespace ph {

class Clock {
public:
    static constexpr float kMaxMeasuredStep = 0.1f;

    // fixedStep > 0: every frame advances by exactly that (headless, tests); 0: measured time.
    explicit Clock(float fixedStep = 1.0f / 60.0f) : fixedStep_(fixedStep) {}

    // Starts a new frame. `measuredSeconds` is used only without a fixed step; it is clamped.
    void Advance(float measuredSeconds = 0.0f);
    // A frame the app spends in the background: game time and unscaled time stand still (a phone
    // runs nothing then); only the time the person holding the phone lives through goes on.
    void PassInBackground(float measuredSeconds = 0.0f);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // Time since start-up including the time spent in the background: the clock of the world
    // outside the game (an automation script's waits, a run's --seconds limit).
    double realTime() const { return realTime_; }
    int frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float fixedStep() const { return fixedStep_; }

private:
    float fixedStep_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    int frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
};

}  // namespace ph

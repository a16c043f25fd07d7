#pragma once
// Game code reads the frame clock through Time, as the current runtime sampled it this frame.
#include "engine/runtime/runtime.h"

namespace ph {

class Time {
public:
    static float deltaTime() { return Runtime::Current().clock().deltaTime(); }
    static float unscaledDeltaTime() { return Runtime::Current().clock().unscaledDeltaTime(); }
    static float time() { return Runtime::Current().clock().time(); }
    static float unscaledTime() { return Runtime::Current().clock().unscaledTime(); }
    static int frameCount() { return Runtime::Current().clock().frameCount(); }
    static float timeScale() { return Runtime::Current().clock().timeScale(); }
    static void SetTimeScale(float scale) { Runtime::Current().clock().SetTimeScale(scale); }
    static int targetFrameRate() { return Runtime::Current().clock().targetFrameRate(); }
    static void SetTargetFrameRate(int fps) { Runtime::Current().clock().SetTargetFrameRate(fps); }
};

}  // namespace ph

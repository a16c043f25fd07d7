#include "app/app_lifecycle.h"

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace ph {

void AppLifecycle::SetBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    Audio::PauseAll(background);  // first: the OS may stop the process right after the event
    Application::SetFocused(!background);
    if (Runtime::HasCurrent()) Runtime::Current().QueueApplicationPause(background);
    Debug::Log(background ? "[app] to the background: audio paused"
                          : "[app] back in the foreground: audio resumed");
}

}  // namespace ph

#pragma once
// The pawhaven app: window (or none), renderer, input, audio and the frame loop around the runtime.
#include "app/app_options.h"

namespace ph {

// Runs the game until it quits, a limit is reached or a script ends; returns the exit status.
int RunApp(const AppOptions& options);

}  // namespace ph

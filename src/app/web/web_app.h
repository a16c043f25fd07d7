#pragma once
// The game in a browser page. The browser owns the frame loop: RunWebApp sets the game up, hands one
// frame at a time to requestAnimationFrame and returns at once. The page's JavaScript (web/) has the
// data folder loaded from IndexedDB and the automation script fetched before main() runs.
#include "app/app_options.h"

namespace ph::web {

// Starts the game; returns 0 when it runs, else the exit status of what stopped it.
int RunWebApp(const AppOptions& options);
// The page going hidden (true) or shown again: the same entry point as the SDL background events.
void SetBackground(bool background);

}  // namespace ph::web

#pragma once
// How work meant for a worker is started with std::async. On desktop it gets a thread of its own;
// the browser build has no threads, so there the work runs when its result is first asked for.
#include <future>

namespace ph {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace ph

#include <cstdlib>  // before the test below: __GLIBC__ is known once a C library header is in
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/app.h"
#include "app/app_options.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc gives threads that allocate at the same moment heaps of their own, up to eight per core,
    // and each keeps the pages it once used. The game's workers (sprite painting, text, the SDKs,
    // the GL driver's) allocate little and seldom together, and barely at all once the scene is up:
    // they share the main thread's heap (a second heap kept about 3 MB of the start's paintings).
    mallopt(M_ARENA_MAX, 1);
#endif
    ph::AppOptions options;
    if (const auto exitCode = ph::ParseCommandLine(argc, argv, options)) return *exitCode;
    return ph::RunApp(options);
}

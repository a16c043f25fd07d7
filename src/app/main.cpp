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
    // A software GL driver frees its scene memory once a frame is drawn and takes it again for the
    // next (about 2 MB a frame on llvmpipe), and its uniform uploads take a new buffer every few
    // frames. Kept in the heap rather than handed back to the system and faulted in again, it
    // costs nothing more; handed back, every 17th frame of level 7 took a millisecond and a half
    // more.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
    ph::AppOptions options;
    if (const auto exitCode = ph::ParseCommandLine(argc, argv, options)) return *exitCode;
    return ph::RunApp(options);
}

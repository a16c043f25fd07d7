#pragma once
// Programmer errors: in debug builds they stop the program with a message that names the fix;
// in release builds they log once per call site and the caller returns something safe.
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>

#ifndef NDEBUG
#define PH_ASSERT(cond, message)                                                                             \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", __FILE__, __LINE__, #cond, message); \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
#else
#define PH_ASSERT(cond, message)                           \
    do {                                                   \
        if (!(cond)) {                                     \
            static bool reported = false;                  \
            if (!reported) ::ph::Debug::LogError(message); \
            reported = true;                               \
        }                                                  \
    } while (0)
#endif

#pragma once
// GL fixtures skip where no GL context can be made (a bare build box), but CTest counts a skip as a
// pass. ./check sets PAWHAVEN_REQUIRE_GL=1: there a fixture without its context fails instead.
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace ph::testing {

inline bool GlRequired() {
    const char* value = std::getenv("PAWHAVEN_REQUIRE_GL");
    return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace ph::testing

// Ends SetUp of a GL fixture that has no context (or no fonts): a failure under ./check, else a skip.
#define PH_WITHOUT_GL(why)                                                                       \
    do {                                                                                         \
        if (::ph::testing::GlRequired()) GTEST_FAIL() << why << " (PAWHAVEN_REQUIRE_GL is set)"; \
        GTEST_SKIP() << why;                                                                     \
    } while (0)

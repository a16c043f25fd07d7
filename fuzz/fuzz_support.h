#pragma once
// What every fuzz target here shares. Include it from the target's one file of its own: it defines
// the libFuzzer start-up hook, which a program may hold only once.
#include <cstdlib>

#include "engine/core/log.h"

namespace ph::fuzz {

// A broken promise aborts, so libFuzzer keeps the input that broke it as a finding.
inline void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace ph::fuzz

// The code under test logs what it meets in bad input; printed, that would bury libFuzzer's own
// lines. The log still captures every line, so a target can check what was written.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ph::Debug::SetPrintLevel(ph::LogLevel::Off);
    return 0;
}

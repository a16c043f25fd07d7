// Feeds arbitrary bytes to the settings loader as a settings file. Besides not crashing or hanging,
// it holds the loader to its promises: every problem is logged as one "Settings: " warning, no
// warning holds an account setting's value, and a file the loader refuses leaves every default.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fuzz_support.h"
#include "platform/settings/platform_settings.h"

using ph::fuzz::Check;

namespace {

// A value the redaction must have blanked out. One that is part of the marker put in a value's place,
// or holds one of its brackets, may overlap that marker and cannot be told apart from its text.
bool MustNotAppear(const std::string& value) {
    const std::string marker = "<account setting>";
    return !value.empty() && value.find_first_of("<>") == std::string::npos &&
           marker.find(value) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ph::Debug::ClearCaptured();
    std::vector<std::string> problems;
    const ph::platform::PlatformSettings settings = ph::platform::PlatformSettings::Parse(text, &problems);

    const std::vector<ph::LogLine> lines = ph::Debug::Captured();
    Check(lines.size() == problems.size());
    const std::string prefix = "Settings: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Check(lines[i].level == ph::LogLevel::Warning);
        Check(lines[i].text == prefix + problems[i]);
    }
    std::vector<std::string> secrets = settings.AccountValues();
    for (const std::string& secret : secrets) {
        if (!MustNotAppear(secret)) continue;
        for (const std::string& problem : problems) Check(problem.find(secret) == std::string::npos);
    }
    // A refused file keeps every default, account settings included.
    const bool refused =
        problems.size() == 1 && problems[0].find("every setting keeps its default") != std::string::npos;
    if (refused) Check(secrets == ph::platform::PlatformSettings::Defaults().AccountValues());
    return 0;
}

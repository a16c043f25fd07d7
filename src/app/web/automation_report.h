#pragma once
// The one line a browser run of an automation script ends with, for whoever watches the console:
// "automation: passed" or "automation: failed: FILE:LINE reason".
#include <string>

namespace ph::web {

// `failure` is the runner's "file:line: step: reason"; empty when the script passed.
std::string AutomationVerdict(const std::string& failure);
// Prints the verdict line.
void ReportAutomation(const std::string& failure);
void ReportAutomation(const std::string& file, int line, const std::string& reason);

}  // namespace ph::web

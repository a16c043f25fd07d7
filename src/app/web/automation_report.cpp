/*
 * Builds the verdict from the failure text and prints it; the three-part overload first joins its
 * arguments into that same form.
 */
#include "app/web/automation_report.h"

#include <cstdio>

#include <fmt/format.h>

namespace ph::web {

std::string AutomationVerdict(const std::string& failure) {
    if (failure.empty()) return "automation: passed";
    // "file:line: rest" -> "file:line rest": the place, then what went wrong.
    const std::size_t lineStart = failure.find(':');
    const std::size_t lineEnd =
        lineStart == std::string::npos ? lineStart : failure.find(": ", lineStart + 1);
    // "a.txt:12: tap: no button" becomes "a.txt:12 tap: no button". Text without that shape is
    // passed on whole.
    if (lineEnd == std::string::npos) return "automation: failed: " + failure;
    return fmt::format("automation: failed: {} {}", failure.substr(0, lineEnd), failure.substr(lineEnd + 2));
}

void ReportAutomation(const std::string& failure) {
    std::printf("%s\n", AutomationVerdict(failure).c_str());
    std::fflush(stdout);
}

void ReportAutomation(const std::string& file, int line, const std::string& reason) {
    ReportAutomation(fmt::format("{}:{}: {}", file, line, reason));
}

}  // namespace ph::web

/*
 * Passes failure texts to AutomationVerdict and compares the whole line: an empty text means
 * passed, and a leading place and line number lose only the colon after the number.
 */
#include "app/web/automation_report.h"

#include <gtest/gtest.h>

namespace ph::web {
namespace {

TEST(AutomationVerdictTest, OneLineForEachOutcome) {
    struct Case {
        const char* failure;
        const char* line;
    };
    // A text without a place is kept whole.
    const Case cases[] = {
        {"", "automation: passed"},
        {"/automation/fresh.script:12: tap A/B: no object matches \"A/B\"",
         "automation: failed: /automation/fresh.script:12 tap A/B: no object matches \"A/B\""},
        {"x.script:0: the script could not be read",
         "automation: failed: x.script:0 the script could not be read"},
        {"no place at all", "automation: failed: no place at all"},
    };
    for (const Case& c : cases) EXPECT_EQ(AutomationVerdict(c.failure), c.line) << c.failure;
}

}  // namespace
}  // namespace ph::web

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/hook_list.h"

namespace ph {
namespace {

// Listeners change the list they are called from (a click that adds or clears reactions): the
// invoke under way still runs the list it began with, the next one sees the change.
TEST(HookList, AnInvokeRunsTheListAsItWasWhenItBegan) {
    HookList<int> hooks;
    std::vector<std::string> heard;
    hooks.AddListener([&](int n) {
        heard.push_back("first " + std::to_string(n));
        hooks.AddListener([&](int m) { heard.push_back("added " + std::to_string(m)); });
    });
    hooks.AddListener([&](int n) {
        heard.push_back("second " + std::to_string(n));
        if (n == 2) hooks.RemoveAllListeners();
    });

    hooks.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));
    EXPECT_EQ(hooks.listenerCount(), 3u);

    heard.clear();
    hooks.Invoke(2);  // the second listener clears the list; the one added at invoke 1 still runs
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "second 2", "added 2"}));
    EXPECT_EQ(hooks.listenerCount(), 0u);

    heard.clear();
    hooks.Invoke(3);
    EXPECT_TRUE(heard.empty());
}

TEST(HookList, ACopyChangesApartFromItsOriginal) {
    HookList<> original;
    int calls = 0;
    original.AddListener([&] { ++calls; });
    HookList<> copy = original;
    copy.AddListener([&] { calls += 10; });
    original.Invoke();
    EXPECT_EQ(calls, 1);
    copy.Invoke();
    EXPECT_EQ(calls, 12);
    original.RemoveAllListeners();
    copy.Invoke();
    EXPECT_EQ(calls, 23);
}

}  // namespace
}  // namespace ph

/*
 * Calls two analytics services through a Platform and checks the JSON lines they leave behind.
 * Both services write to one log in call order, so a test makes its calls, reads the lines back
 * with AnalyticsLines and addresses them by position. Settings are filled in before Make builds
 * the platform. The dependency check answers through a callback some frames later, so that test
 * steps frames until the answer is there.
 */
#include <gtest/gtest.h>

#include "platform/analytics/analytics_stand_in.h"
#include "platform/analytics/second_analytics_stand_in.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

using nlohmann::json;
using AnalyticsTest = testing::PlatformTest;

TEST_F(AnalyticsTest, EveryEventOfBothServicesIsOneLineWithParametersInOrderAndTyped) {
    Platform& p = Make();
    AnalyticsSdk& analytics = p.analytics();
    SecondAnalyticsSdk& second = p.secondAnalytics();
    // Has to come before the two New...Event calls: a second service that was not started drops
    // its events, and the last two lines would be missing.
    second.Initialize();
    analytics.LogEvent("RateUs_Panel_Opened");
    analytics.LogEvent("ad_impression", {{"ad_platform", "admob"},
                                         {"value", 0.0125},
                                         {"ad_unit_name", "rewarded"},
                                         {"count", std::int64_t{3}},
                                         {"currency", "USD"}});
    analytics.LogEvent("one_text", "reason", "timeout");
    second.NewProgressionEvent(ProgressionStatus::Start, "Level 3");
    second.NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "max + admob", "Rewarded_Failed");

    const std::vector<json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 6u);  // the second service's start is a line too
    EXPECT_EQ(lines[0]["service"], "secondAnalytics");
    EXPECT_EQ(lines[0]["kind"], "initialize");

    EXPECT_EQ(lines[1]["service"], "analytics");
    EXPECT_EQ(lines[1]["event"], "RateUs_Panel_Opened");
    EXPECT_EQ(lines[1]["parameters"], json::array());

    const json& params = lines[2]["parameters"];
    ASSERT_EQ(params.size(), 5u);
    const std::vector<std::tuple<const char*, const char*, json>> expected{
        {"ad_platform", "string", "admob"},
        {"value", "double", 0.0125},
        {"ad_unit_name", "string", "rewarded"},
        {"count", "long", 3},
        {"currency", "string", "USD"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(params[i]["name"], std::get<0>(expected[i]));
        EXPECT_EQ(params[i]["type"], std::get<1>(expected[i]));
        EXPECT_EQ(params[i]["value"], std::get<2>(expected[i]));
    }
    // JSON equality holds between 3 and 3.0, so the loop above would accept a count written as a
    // float; the number kind needs its own check.
    EXPECT_TRUE(params[1]["value"].is_number_float());
    EXPECT_TRUE(params[3]["value"].is_number_integer());
    EXPECT_EQ(lines[3]["parameters"],
              json::parse(R"([{"name":"reason","type":"string","value":"timeout"}])"));

    // Whole-object equality: an extra key would fail as well. The frame is 0 because no frame has
    // run yet.
    EXPECT_EQ(lines[4], json({{"service", "secondAnalytics"},
                              {"kind", "progression"},
                              {"status", "Start"},
                              {"progression", "Level 3"},
                              {"frame", 0}}));
    EXPECT_EQ(lines[5]["action"], "FailedShow");
    EXPECT_EQ(lines[5]["adType"], "RewardedVideo");
    EXPECT_EQ(lines[5]["sdkName"], "max + admob");
    EXPECT_EQ(lines[5]["placement"], "Rewarded_Failed");
}

TEST_F(AnalyticsTest, TheFileGrowsAcrossRunsAndCarriesTheFrame) {
    Make().analytics().LogEvent("first_run");
    // Ends the first run before the second platform writes to the same log. The first line
    // surviving shows that a new platform appends instead of starting the file over.
    platform.reset();
    Make();
    Frames(3);
    platform->analytics().LogEvent("second_run");
    const std::vector<json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first_run");
    EXPECT_EQ(lines[1]["event"], "second_run");
    EXPECT_EQ(lines[1]["frame"], 3);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnALaterFrameOnTheMainThread) {
    struct Case {
        const char* status;
        float seconds;
        DependencyStatus expected;
        int frame;  // the frame (1-based) whose platform slot answers
    };
    // The question is asked in frame 1, so a zero delay answers in frame 2 and 0.5 s, which is 30
    // frames, in frame 31. A status may be given by name or by number, as "4" shows, and unknown
    // text becomes UnavailableOther.
    const Case cases[] = {
        {"Available", 0.0f, DependencyStatus::Available, 2},
        {"UnavailableMissing", 0.0f, DependencyStatus::UnavailableMissing, 2},
        {"4", 0.0f, DependencyStatus::UnavailablePermission, 2},
        {"Available", 0.5f, DependencyStatus::Available, 1 + 30},
        {"no such status", 0.0f, DependencyStatus::UnavailableOther, 2},
    };
    for (const Case& c : cases) {
        // A new runtime restarts the frame count, which the expected frames 2 and 31 rely on. The
        // platform is dropped first so that it does not outlive its runtime.
        platform.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        settings.standIn.analytics.dependencyStatus = c.status;
        settings.standIn.analytics.dependencyCheckSeconds = c.seconds;
        Platform& p = Make();
        Frame();  // the check is asked for during frame 1
        std::optional<DependencyStatus> answer;
        int answeredFrame = 0;
        std::thread::id answeredOn;
        p.analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            answer = s;
            answeredFrame = runtime->clock().frameCount();
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer) << "answered inside the call";
        // The bound of 200 frames is well above the 30 the slowest case needs, so an answer that
        // never comes fails the next line instead of hanging the test.
        FramesUntil([&] { return answer.has_value(); }, 200);
        ASSERT_TRUE(answer) << c.status;
        EXPECT_EQ(*answer, c.expected) << c.status;
        EXPECT_EQ(answeredFrame, c.frame) << c.status;
        EXPECT_EQ(answeredOn, mainThread);
    }
}

TEST_F(AnalyticsTest, SwitchedOffCollectionAndAnUnstartedSecondServiceSendNothing) {
    Platform& p = Make();
    p.analytics().SetAnalyticsCollectionEnabled(false);
    p.analytics().LogEvent("while_off");
    p.analytics().SetAnalyticsCollectionEnabled(true);
    p.analytics().SetUserProperty(UserProperty::kSignUpMethod, "Google");
    p.analytics().SetSessionTimeoutDuration(std::chrono::minutes(30));
    p.analytics().LogEvent("while_on");
    p.secondAnalytics().NewProgressionEvent(ProgressionStatus::Complete, "Level 1");
    p.secondAnalytics().NewAdEvent(AdAction::Show, AdType::Interstitial, "MAX", "Interstitial_MAX");

    const std::vector<json> lines = AnalyticsLines();
    std::vector<std::string> kinds;
    // Names a line by its event, or by its kind where it has none. The fallback is evaluated for
    // event lines too, so they need a kind as well.
    for (const json& line : lines) kinds.push_back(line.value("event", line["kind"].get<std::string>()));
    EXPECT_EQ(kinds, (std::vector<std::string>{"collectionEnabled", "collectionEnabled", "userProperty",
                                               "sessionTimeout", "while_on"}));
    EXPECT_EQ(lines[2]["name"], "sign_up_method");
    EXPECT_EQ(lines[2]["value"], "Google");
    EXPECT_EQ(lines[3]["milliseconds"], 1800000);
    // Both calls count as dropped, yet the warning is logged once.
    EXPECT_EQ(p.secondAnalyticsStandIn().droppedEvents(), 2);
    EXPECT_EQ(Debug::CountContaining("before Initialize is dropped"), 1u);
}

// The byte ff never occurs in UTF-8 and a lone c3 lacks its second byte; a strict JSON dump throws
// on either. Comparing just four characters leaves open how the bad byte is written.
TEST_F(AnalyticsTest, TextThatIsNotUtf8IsWrittenNotThrown) {
    Platform& p = Make();
    p.analytics().LogEvent(std::string("bad_\xff_name"), "param", std::string("\xc3"));
    const std::vector<json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"].get<std::string>().substr(0, 4), "bad_");
}

}  // namespace
}  // namespace ph::platform

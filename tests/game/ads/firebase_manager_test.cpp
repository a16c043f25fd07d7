/*
 * Checks the gate between game events and the analytics SDK: ReportEvent passes an event on once
 * the dependency check has answered Available, and drops it before that or after a failed check. A
 * test delivers the check's result with Answer, then reads which calls and events reached the
 * recording SDK.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/ads_fixture.h"
#include "game/ads/firebase_manager.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(AdsTest, EventsFlowOnlyAfterTheDependencyCheckHasPassed) {
    firebase->ReportEvent("RateUs_Stars_4");
    // Dropped events are logged too; the word in front tells whether the gate was open.
    EXPECT_EQ(Debug::CountExact("False RateUs_Stars_4"), 1u);
    EXPECT_THAT(analytics.events, IsEmpty()) << "dropped, not queued";

    analytics.Answer(platform::DependencyStatus::Available);
    // Set-up calls are compared in order; 1800000 ms is 30 minutes.
    EXPECT_THAT(analytics.calls, ElementsAre("collection on", "sign_up_method=Google", "timeout 1800000 ms"));
    EXPECT_EQ(Debug::CountExact("Enabling data collection."), 1u);
    EXPECT_EQ(Debug::CountExact("Set user properties."), 1u);
    EXPECT_EQ(firebase->_dependencyStatus, platform::DependencyStatus::Available);

    firebase->ReportEvent("RateUs_Panel_Opened");
    firebase->ReportEvent("RateUs_Stars_5", "stars", "5");
    EXPECT_EQ(Debug::CountExact("True RateUs_Panel_Opened"), 1u);
    EXPECT_THAT(analytics.events, ElementsAre("RateUs_Panel_Opened", "RateUs_Stars_5 stars=5"));
}

TEST_F(AdsTest, AFailedDependencyCheckDropsEveryEventForTheRun) {
    analytics.Answer(platform::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(Debug::CountContaining("UnavailableMissing"), 1u);
    EXPECT_FALSE(firebase->_firebaseInitialized);
    firebase->ReportEvent("RateUs_Panel_Opened");
    firebase->ReportEvent("RateUs_Stars_5", "stars", "5");
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_THAT(analytics.calls, IsEmpty());
    EXPECT_EQ(Debug::CountExact("False RateUs_Panel_Opened"), 1u);
}

TEST_F(AdsTest, ASecondAdapterNeitherReplacesTheFirstNorStartsAnotherCheck) {
    GameObject::Create("LaterServices")->AddComponent<FirebaseManager>();
    EXPECT_EQ(FirebaseManager::Instance, firebase);
    // The one check is the first adapter's own, so the second asked for nothing.
    EXPECT_EQ(analytics.checks, 1);
}

TEST_F(AdsTest, AnAnswerThatArrivesAfterTheAdapterIsGoneIsDropped) {
    Destroy(firebase->gameObject());
    runtime->Frame();
    EXPECT_EQ(FirebaseManager::Instance, nullptr);
    // The recorder still holds the callback, which has outlived its adapter and must do nothing
    // when it runs.
    analytics.Answer(platform::DependencyStatus::Available);
    EXPECT_THAT(analytics.calls, IsEmpty());
}

}  // namespace
}  // namespace ph::testing

/*
 * Drives the rate-us prompt by re-enabling a carrier menu at a chosen level, then by calling the
 * handler's star and later methods directly. The level and the rated flag go in through UserPrefs;
 * results are read from the lit stars, the analytics events, the saved values and the review
 * journal. Time is simulated, so the prompt's delayed closing and the steps of the review flow
 * happen only when a test runs frames. In the review tests each Finish call must follow the frames
 * that create its request or launch.
 */
#include <gmock/gmock.h>

#include "game/ads/app_open_ad_manager.h"
#include "game/flow/pet_care_fixture.h"
#include "game/flow/rate_us_handler.h"
#include "game/flow/rate_us_invoker.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RatingPromptTest : public PetCareTest {
protected:
    void SetUp() override {
        PetCareTest::SetUp();
        carrier = Node("LevelComplete", canvas);
        prompt = Node("RateUs", canvas);
        handler = prompt->AddComponent<RateUsHandler>();
        // The stars are pushed in order, so a rating of n can be checked by counting how many are
        // active.
        for (int i = 0; i < RateUsHandler::kStarCount; ++i) {
            handler->AllStars.push_back(Node("Star" + std::to_string(i + 1), prompt));
        }
        reviewer = Node("ReviewManager", canvas);
        reviewer->AddComponent<ReviewManger>();
        handler->reviewManager = reviewer;
        carrier->AddComponent<RateUsInvoker>()->rateUsPanel = prompt;
    }
    // Shows the menu that carries the invoker at a level index.
    void ShowCarrierAt(int level) {
        UserPrefs::currentLevel = level;
        // Switching off first makes the activation a fresh showing even when the carrier is still
        // up from an earlier call. The level is stored beforehand because the invoker decides
        // during the activation: callers check the prompt without running a frame.
        carrier->SetActive(false);
        carrier->SetActive(true);
    }
    int StarsLit() const {
        int lit = 0;
        for (const auto& star : handler->AllStars) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }

    GameObject* carrier = nullptr;
    GameObject* prompt = nullptr;
    GameObject* reviewer = nullptr;
    RateUsHandler* handler = nullptr;
};

TEST_F(RatingPromptTest, ThePromptComesAtEveryThirdLevelUntilThePlayerHasRated) {
    struct Case {
        int level;
        bool rated;
        bool shown;
    };
    // Level 0 is divisible by three yet shows nothing; 3, 6 and 9 do show the prompt. The last row
    // repeats level 3 with the rated flag set, which alone suppresses it.
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, true},
                          {6, false, true},  {7, false, false}, {9, false, true},  {3, true, false}};
    for (const Case& c : cases) {
        // Without this reset the prompt opened at level 6 would still be up at level 7 and fail
        // that row.
        prompt->SetActive(false);
        UserPrefs::RateUs = c.rated;
        ShowCarrierAt(c.level);
        EXPECT_EQ(prompt->activeSelf(), c.shown) << "level " << c.level << (c.rated ? ", rated" : "");
    }
}

TEST_F(RatingPromptTest, ThreeStarsLightThreeCloseTheSecondAfterAndAskAgainAtTheNextThirdLevel) {
    ShowCarrierAt(3);
    // The argument is a fraction of the whole row, so 3/5 means three stars and the event name
    // carries the 3.
    handler->FillImage(3.0f / 5.0f);
    EXPECT_EQ(StarsLit(), 3);
    EXPECT_THAT(analytics.events, ElementsAre("RateUs_Stars_3"));
    EXPECT_FALSE(UserPrefs::RateUs);
    EXPECT_FALSE(reviewer->activeSelf());
    // The two waits bracket the one-second close: still open at 0.95 s, gone at 1.05 s.
    RunFor(0.95);
    EXPECT_TRUE(prompt->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(prompt->activeSelf());

    ShowCarrierAt(6);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(StarsLit(), 0) << "a new showing starts with no stars";
}

TEST_F(RatingPromptTest, FiveStarsAreSavedAtOnceAndHandThePlayerToTheReviewDialog) {
    ShowCarrierAt(3);
    handler->FillImage(1.0f);
    EXPECT_EQ(StarsLit(), 5);
    EXPECT_THAT(analytics.events, ElementsAre("RateUs_Stars_5", "RateUs_Panel_Opened"));
    // No frame has run since FillImage, so the save must happen inside that call.
    EXPECT_EQ(Saved("RateUs"), "True") << "saved before anything else can crash";
    EXPECT_TRUE(reviewer->activeSelf());
    Frames(1);  // the review manager's first frame
    EXPECT_TRUE(AppOpenAdManager::isInterstialAdPresent);
    EXPECT_THAT(review.journal, ElementsAre("request"));
    // The 7 delivered with the finished request must come back as "launch 7", which proves that
    // the flow launches with the result it was given. The frames that follow let the waiting flow
    // notice the completion.
    review.request->Finish(platform::ReviewErrorCode::NoError, {7});
    Frames(2);
    EXPECT_THAT(review.journal, ElementsAre("request", "launch 7"));
    review.launch->Finish(platform::ReviewErrorCode::NoError);
    Frames(2);
    // A review that succeeds adds no event of its own.
    EXPECT_THAT(analytics.events, ElementsAre("RateUs_Stars_5", "RateUs_Panel_Opened"));
    RunFor(1.0);
    EXPECT_FALSE(prompt->activeSelf());
    ShowCarrierAt(6);
    EXPECT_FALSE(prompt->activeSelf()) << "never asked again";
}

TEST_F(RatingPromptTest, ASecondTapWhileThePromptClosesIsNoSecondRating) {
    ShowCarrierAt(3);
    handler->FillImage(2.0f / 5.0f);
    // No time passes between the two calls, so the prompt is still waiting to close. The five-star
    // fill must change neither stars, events nor the rated flag.
    handler->FillImage(1.0f);
    EXPECT_EQ(StarsLit(), 2);
    EXPECT_THAT(analytics.events, ElementsAre("RateUs_Stars_2"));
    EXPECT_FALSE(UserPrefs::RateUs);
}

TEST_F(RatingPromptTest, ReviewServiceFailuresOnlyReachAnalytics) {
    struct Case {
        bool requestFails;
        const char* expected;
    };
    const Case cases[] = {{true, "RateUs_Error_NetworkUnavailable"},
                          {false, "RateUs_Error_Lunch_InternalError"}};
    for (const Case& c : cases) {
        // Both rows share one fixture, so the recorded events and journal are emptied and a new
        // review object is built for each.
        analytics.events.clear();
        review.journal.clear();
        GameObject* flow = Node("Review", canvas);
        flow->AddComponent<ReviewManger>();
        flow->SetActive(true);
        Frames(1);
        if (c.requestFails) {
            review.request->Finish(platform::ReviewErrorCode::NetworkUnavailable);
        } else {
            review.request->Finish(platform::ReviewErrorCode::NoError, {1});
            Frames(2);
            review.launch->Finish(platform::ReviewErrorCode::InternalError);
        }
        Frames(2);
        EXPECT_THAT(analytics.events, ElementsAre(c.expected));
    }
}

TEST_F(RatingPromptTest, StarEventNamesUseTheShortestNumber) {
    EXPECT_EQ(RateUsHandler::StarsEventName(4.0f), "RateUs_Stars_4");
    // The product of 0.8f and 5.0f rounds to exactly 4 in single precision, so no stray decimals
    // reach the name; 2.5 keeps its fraction.
    EXPECT_EQ(RateUsHandler::StarsEventName(0.8f * 5.0f), "RateUs_Stars_4");
    EXPECT_EQ(RateUsHandler::StarsEventName(2.5f), "RateUs_Stars_2.5");
}

TEST_F(RatingPromptTest, LaterClosesThePromptASecondLaterWithoutRating) {
    ShowCarrierAt(3);
    handler->LaterClick();
    EXPECT_EQ(clicks(), 1u);
    RunFor(1.05);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(UserPrefs::RateUs);
    EXPECT_THAT(analytics.events, IsEmpty());
}

}  // namespace
}  // namespace ph::testing

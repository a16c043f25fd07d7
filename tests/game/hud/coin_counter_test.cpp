// Coin payments: when the coins leave and land, when the amount is credited and saved, how many
// coin objects one payment makes, and that no payment is lost when the HUD around it goes away.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hud/screen_fixture.h"

namespace ph::testing {
namespace {

// Drives payments through the counter that BuildCounter makes, and advances the runtime frame by
// frame. The balance starts at 100, so the expected totals below are 100 plus what was paid.
class CoinCounterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        BuildCounter();
        runtime->Frame();  // the counter becomes `instance` at its first frame
    }
    // Runs until the payment has played out, noting launches, landings and the credit.
    struct Timeline {
        // Times are frame times on the runtime clock, so an event shows up at the end of the frame
        // it happened in. creditedAt stays at -1 if the balance never changed, as with a payment
        // of 0.
        std::vector<double> launches;
        std::vector<double> landings;
        double creditedAt = -1.0;
        int mostInFlight = 0;
    };
    // Coins are recognised by pointer: the first sight of one is its launch. Landings are read
    // from the "coin" sounds, because a coin that has arrived is destroyed and can no longer be
    // found.
    Timeline Watch(double seconds) {
        Timeline seen;
        std::set<CoinMove*> known;
        const int before = UserPrefs::currency;
        // Sounds of earlier payments stay in the recording, so only chimes beyond this count
        // belong to the watched span.
        const std::size_t chimesBefore = Chimes();
        const double end = Now() + seconds;
        while (Now() < end) {
            runtime->Frame();
            for (CoinMove* coin : runtime->FindObjectsOfType<CoinMove>(true)) {
                if (known.insert(coin).second) seen.launches.push_back(Now());
            }
            // The number of landings already noted is the cursor: with 2 noted and 4 new chimes so
            // far, two entries with the same time are added.
            for (std::size_t i = seen.landings.size(); i < Chimes() - chimesBefore; ++i)
                seen.landings.push_back(Now());
            if (seen.creditedAt < 0.0 && UserPrefs::currency != before) seen.creditedAt = Now();
            seen.mostInFlight = std::max(seen.mostInFlight, CoinsInFlight());
        }
        return seen;
    }
};

TEST_F(CoinCounterTest, AHundredCoinsLeaveTenthsApartAndAreCreditedBeforeTheyLand) {
    // Taken before the call, since the launch times are measured from the moment of payment.
    const double paidAt = Now();
    counter->CurrencyReward();
    const double frame = 1.0 / 60.0;
    // Long enough for the whole payment: the sixth coin leaves after about 0.52 s and flies for 1
    // s, so it lands near 1.52 s.
    Timeline seen = Watch(2.5);
    ASSERT_EQ(seen.launches.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Coin 5, for example, is due 0.517 s after the payment. The tolerance of one and a half
        // frames is 0.025 s, well under the 0.1 s between coins.
        EXPECT_NEAR(seen.launches[i] - paidAt, frame + 0.1 * static_cast<double>(i), 1.5 * frame)
            << "coin " << i;
    }
    // The credit takes the step after the sixth launch, at about 0.617 s, while coins are still in
    // the air.
    EXPECT_NEAR(seen.creditedAt - paidAt, frame + 0.6, 1.5 * frame);
    ASSERT_EQ(seen.landings.size(), 6u) << "every coin chimes as it lands";
    EXPECT_NEAR(seen.landings.back() - seen.launches.back(), 1.0, 2.5 * frame);
    EXPECT_LT(seen.creditedAt, seen.landings.back()) << "the text changes before the last coin arrives";
    EXPECT_EQ(UserPrefs::currency, 200);
    EXPECT_EQ(coinsText->text, "200");
    EXPECT_EQ(SavedText("totalCoins"), "200");
    EXPECT_EQ(CoinsInFlight(), 0) << "every coin is destroyed on arrival";
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "the effect rests inactive";
}

TEST_F(CoinCounterTest, CoinsLaunchedAndCreditedByAmount) {
    struct Case {
        int amount;
        bool isNotCoin;
        std::size_t coins;
        int credited;
    };
    // Small amounts fly one coin per unit, larger ones stop at six. A negative amount is credited
    // by its size, and isNotCoin plays the coins without touching the balance.
    for (const Case& c : {Case{0, false, 0, 0}, Case{3, false, 3, 3}, Case{250, false, 6, 250},
                          Case{-40, false, 6, 40}, Case{80, true, 6, 0}}) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.isNotCoin ? " (no coins added)" : ""));
        const int before = UserPrefs::currency;
        const std::size_t chimes = Chimes();
        Debug::ClearCaptured();
        effect->ShowCurrencyEffect(glm::vec3(540.0f, 900.0f, 0.0f), c.amount, c.isNotCoin);
        // Each row must finish before the next, because all rows share one world and one growing
        // balance; that is why results are compared as differences.
        const Timeline seen = Watch(2.0);
        EXPECT_EQ(seen.launches.size(), c.coins);
        EXPECT_LE(seen.mostInFlight, 6);
        EXPECT_EQ(Chimes() - chimes, c.coins);
        EXPECT_EQ(UserPrefs::currency - before, c.credited);
        EXPECT_EQ(CoinsInFlight(), 0);
        if (!c.isNotCoin) {
            EXPECT_EQ(SavedText("totalCoins"), std::to_string(UserPrefs::currency)) << "saved even for 0";
        }
    }
}

TEST_F(CoinCounterTest, ACoinFollowsADestinationThatMoves) {
    std::vector<glm::vec3> arrivals;
    counter->CurrencyReward(1);
    // The coin appears a frame after the payment, so it can't be looked up straight away.
    runtime->Frame();
    runtime->Frame();
    auto coins = runtime->FindObjectsOfType<CoinMove>(true);
    ASSERT_EQ(coins.size(), 1u);
    Transform* coin = coins[0]->transform();
    // The position is read inside the callback because the coin is destroyed on arrival.
    coins[0]->OnComplete.AddListener([&arrivals, coin] { arrivals.push_back(coin->position()); });
    RunFor(0.5);
    Transform* icon = effect->finalTransform->transform();
    // Halfway through the one-second flight. The icon began at (900, 1800), so a landing at (200,
    // 300) proves the target is read during the flight.
    icon->SetPosition({200.0f, 300.0f, 0.0f});
    RunFor(1.0);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_NEAR(arrivals[0].x, 200.0f, 1.0f);
    EXPECT_NEAR(arrivals[0].y, 300.0f, 1.0f);
}

TEST_F(CoinCounterTest, OverlappingPaymentsBothCount) {
    counter->CurrencyReward(100);
    RunFor(0.3);
    counter->CurrencyReward(30);  // while the first is still launching its coins
    const Timeline seen = Watch(2.5);
    EXPECT_EQ(UserPrefs::currency, 230);
    // Two payments of at most six coins each.
    EXPECT_LE(seen.mostInFlight, 12);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(CoinCounterTest, APaymentIsKeptWhenItsHudIsHiddenMidwayOrAbsent) {
    counter->CurrencyReward(100);
    RunFor(0.2);
    // The parent is the HUD root, which also holds the effect. At 0.2 s the regular credit at
    // about 0.6 s is still to come, and no frame runs before the balance is checked.
    counter->gameObject()->transform.parent()->gameObject()->SetActive(false);
    EXPECT_EQ(UserPrefs::currency, 200) << "credited as the effect stops";
    EXPECT_EQ(SavedText("totalCoins"), "200");
    // With the HUD hidden no coin can fly; the payment is credited at once.
    counter->CurrencyReward(50);
    EXPECT_EQ(UserPrefs::currency, 250);
    // Without any counter, a payment still reaches the saved balance.
    Destroy(counter->gameObject());
    // Destruction takes effect at the end of a frame, so `instance` is checked only after one has
    // run.
    runtime->Frame();
    EXPECT_EQ(CurrencyCounter::instance, nullptr);
    CurrencyCounter::Pay(100);
    EXPECT_EQ(UserPrefs::currency, 350);
}

}  // namespace
}  // namespace ph::testing

// The flying coins of a payment fan out: each takes the other side from the one before, and every
// game begins on the same side.
#include <vector>

#include <gtest/gtest.h>

#include "content/hud/status_panel.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/runtime/runtime.h"
#include "game/game_test.h"
#include "game/hud/coin_move.h"

namespace ph::testing {
namespace {

class FlyingCoinTest : public GameTest {
protected:
    // The sides of the next `count` coins, in a runtime of their own.
    static std::vector<int> Sides(int count) {
        Runtime runtime;
        content::RegisterHudTemplates();
        std::vector<int> sides;
        for (int i = 0; i < count; ++i) {
            GameObject* coin = Instantiate(*Resources::Load(content::kCoinTemplate));
            sides.push_back(coin->GetComponent<CoinMove>()->directionFactor);
        }
        return sides;
    }
};

TEST_F(FlyingCoinTest, CoinsTakeTurnsAtTheSidesAndANewGameStartsOnTheFirstSide) {
    EXPECT_EQ(Sides(3), (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(Sides(2), (std::vector<int>{-1, 1})) << "the turns run on through the game";
    StartFresh();
    EXPECT_EQ(Sides(3), (std::vector<int>{1, -1, 1})) << "a new game starts where the first one did";
}

}  // namespace
}  // namespace ph::testing

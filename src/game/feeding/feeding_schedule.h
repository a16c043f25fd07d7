#pragma once
// When the pet grows hungry: after every second level played since the family selection (levels
// 2, 4, 6 ...). Completing such a level sets the saved `isFoodAvailable`; the next load of the
// gameplay scene then opens on the feeding corner instead of going straight into the level.
namespace ph {

struct FeedingSchedule {
    static constexpr int kLevelsPerMeal = 2;

    // Whether completing this level index makes a feeding due.
    static constexpr bool HungryAfter(int completedLevel) {
        return completedLevel > 0 && completedLevel % kLevelsPerMeal == 0;
    }
};

}  // namespace ph

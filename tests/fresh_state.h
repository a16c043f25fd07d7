#pragma once
// Every test of a binary runs inside its own state owner (EngineState, or GameState on top of it):
// made before the test's fixture and dropped after it, so the tests of one binary can run in one
// process, in any order (CTest also runs each binary whole, shuffled).
#include <memory>

#include <gtest/gtest.h>

namespace ph::testing {

template <class Owner>
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { owner_ = std::make_unique<Owner>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { owner_.reset(); }

    std::unique_ptr<Owner> owner_;
};

template <class Owner>
int RunAllTestsWithFreshState(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest<Owner>);
    return RUN_ALL_TESTS();
}

}  // namespace ph::testing

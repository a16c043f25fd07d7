#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

class Noting final : public FrameSystem {
public:
    Noting(std::vector<std::string>* notes, std::string name) : notes_(notes), name_(std::move(name)) {}
    void RunSlot(FrameSlot) override { notes_->push_back(name_); }

private:
    std::vector<std::string>* notes_;
    std::string name_;
};

// A slot runs its systems in the order of the slot list, whoever registered first; systems added by
// slot alone (tests, tools) come after the listed ones.
TEST_F(RuntimeTest, SystemsSharingASlotRunInTheListsOrderNotInTheOrderTheyWereAdded) {
    std::vector<std::string> notes;
    Noting renderer(&notes, "renderer"), overlay(&notes, "overlay"), audio(&notes, "audio"),
        tool(&notes, "tool");
    Noting sdks(&notes, "sdks"), pump(&notes, "pump");
    runtime->AddSystem(FrameSlot::Render, &tool);
    runtime->AddSystem(FrameRole::Renderer, &renderer);
    runtime->AddSystem(FrameRole::Overlay, &overlay);
    runtime->AddSystem(FrameRole::AudioSync, &audio);
    runtime->AddSystem(FrameRole::PlatformSdks, &sdks);
    runtime->AddSystem(FrameRole::EventPump, &pump);
    Frames(1);
    EXPECT_THAT(notes, ::testing::ElementsAre("pump", "sdks", "audio", "overlay", "renderer", "tool"));
    runtime->RemoveSystem(&overlay);
    notes.clear();
    Frames(1);
    EXPECT_THAT(notes, ::testing::ElementsAre("pump", "sdks", "audio", "renderer", "tool"));
}

}  // namespace
}  // namespace ph::testing

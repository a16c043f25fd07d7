/*
 * Checks how the app tells that the screen stands still and what it gives up when memory is short.
 * The fixture builds a small scene, and its tests take a signature of what the screen shows and
 * hand it to the throttle, which reports stillness after enough equal signatures in a row. The
 * last test uses no scene: it fills the font and sprite caches, drops them and checks that both
 * can be filled again.
 */
#include "app/idle_throttle.h"

#include <gtest/gtest.h>

#include "app/low_memory.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/engine_test.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fonts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace ph {
namespace {

class IdleThrottleTest : public testing::EngineTest {
protected:
    // Ends with one frame so that the first signature comes from a scene that has already run, not
    // from objects just created.
    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* label = GameObject::Create("Label", &canvas->transform);
        label->AddComponent<RectTransform>()->Stretch();
        text = label->AddComponent<Text>();
        text->text = "Coins 100";
        image = GameObject::Create("Bar", &canvas->transform)->AddComponent<Image>();
        cat = GameObject::Create("Cat");
        runtime.RunFrames(1);
    }
    // Passes a new frame number on each call, so equal results also show that the number does not
    // alter the signature.
    std::uint64_t Signature() { return ScreenSignature(runtime, ++frame); }

    Runtime runtime;
    Text* text = nullptr;
    Image* image = nullptr;
    GameObject* cat = nullptr;
    std::uint64_t frame = 0;
};

TEST_F(IdleThrottleTest, TheSignatureChangesWithWhatTheScreenShowsAndOnlyThen) {
    const std::uint64_t still = Signature();
    runtime.RunFrames(3);
    EXPECT_EQ(Signature(), still) << "nothing changed, yet the signature did";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a moved object", [&] { cat->transform.localPosition += glm::vec3(0.01f, 0, 0); }},
        {"a turned object", [&] { cat->transform.localRotation = glm::quat(glm::vec3(0.0f, 0.1f, 0.0f)); }},
        {"a new text", [&] { text->text = "Coins 200"; }},
        {"a tinted graphic", [&] { image->color = Color(1.0f, 0.0f, 0.0f); }},
        {"a filled bar", [&] { image->fillAmount = 0.5f; }},
        {"a hidden object", [&] { cat->SetActive(false); }},
        {"a new object", [&] { GameObject::Create("Bowl"); }},
        {"another screen size", [&] { Screen::SetSize(600, 960); }},
    };
    for (const Change& change : changes) {
        // Taken anew for each row because the changes pile up on one scene; the order counts, as
        // the cat is moved and turned before it is hidden.
        const std::uint64_t before = Signature();
        // No frame runs between the change and the next signature, so the signature must pick up
        // the new state directly.
        change.apply();
        EXPECT_NE(Signature(), before) << change.what;
    }
}

TEST_F(IdleThrottleTest, SlowsDownAfterHalfASecondStillAndWakesAtOnce) {
    IdleThrottle idle;
    // Counts the calls that answer false. The limit of 100 ends the test instead of looping
    // forever if stillness is never reported.
    int frames = 0;
    while (!idle.Still(Signature())) ASSERT_LT(++frames, 100);
    EXPECT_EQ(frames, IdleThrottle::kStillFrames);
    EXPECT_TRUE(idle.Still(Signature()));
    // The signature stays the same here, so the false answer below comes from the wake alone,
    // which starts the count again.
    idle.Wake();  // a touch
    EXPECT_FALSE(idle.Still(Signature()));
    while (!idle.Still(Signature())) {
    }
    text->text = "Coins 300";
    EXPECT_FALSE(idle.Still(Signature())) << "a change shows at full rate";
}

TEST(LowMemory, DropsTheSpritesAndFontSizesThatCanBeMadeAgain) {
    Debug::SetPrintLevel(LogLevel::Off);
    ASSERT_TRUE(Fonts::Init(nullptr));
    {
        const auto guard = Fonts::Guard();
        ASSERT_NE(Fonts::Get(24, false), nullptr);
        ASSERT_NE(Fonts::Get(32, true), nullptr);
    }
    EXPECT_EQ(Fonts::openSizes(), 2u);
    // Holding this pointer keeps the old sprite alive, so a sprite made later cannot land at the
    // same address and the comparison after the release is reliable.
    const std::shared_ptr<Sprite> before = Sprites::Get(Sprites::Names().front());
    EXPECT_EQ(Sprites::Get(Sprites::Names().front()), before) << "made once, then cached";

    ReleaseRebuildableCaches(nullptr);
    EXPECT_EQ(Fonts::openSizes(), 0u);
    EXPECT_NE(Sprites::Get(Sprites::Names().front()), before) << "made again after the warning";
    {
        const auto guard = Fonts::Guard();
        EXPECT_NE(Fonts::Get(24, false), nullptr) << "a font opens again when next needed";
    }
    EXPECT_EQ(Debug::CountExact("[app] low memory: the sprite, font and text caches were dropped"), 1u);
    Fonts::Shutdown();
}

}  // namespace
}  // namespace ph

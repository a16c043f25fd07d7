// Graphics and canvases lay out through a RectTransform: adding one brings its rect at once, so the
// first activation of an object built inactive adds nothing in the middle of a frame.
#include <algorithm>
#include <functional>

#include "engine/object/game_object.h"
#include "engine/runtime_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ph::testing {
namespace {

using RequiredRectTest = RuntimeTest;

// Position of the component in the object's list, compared by address because the list holds smart
// pointers. One that is not in the list gives the list's size, so it sorts after all the others.
std::ptrdiff_t IndexOf(const GameObject* object, const Component* component) {
    const auto& all = object->components();
    return std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == component; }) -
           all.begin();
}

TEST_F(RequiredRectTest, AGraphicOrCanvasAddedToAnInactiveObjectHasItsRectBeforeItWakes) {
    struct Case {
        const char* name;
        std::function<Component*(GameObject*)> add;
    };
    // Each lambda returns its own component type; the std::function signature turns them all into
    // Component*, so one loop can serve the three.
    const Case cases[] = {
        {"image", [](GameObject* o) { return o->AddComponent<Image>(); }},
        {"text", [](GameObject* o) { return o->AddComponent<Text>(); }},
        {"canvas", [](GameObject* o) { return o->AddComponent<Canvas>(); }},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.name);
        // Must come before the add: the component then joins an inactive object, and its rect has
        // to be there without any activation.
        object->SetActive(false);
        Component* added = c.add(object);
        const auto* rect = object->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << c.name;
        // The rect must stand earlier in the list than the component that needs it, for instance
        // rect at 0 and image at 1.
        EXPECT_LT(IndexOf(object, rect), IndexOf(object, added)) << c.name;
        // Counted after the add and before waking, so a difference can only come from the
        // activation.
        const std::size_t count = object->components().size();
        object->SetActive(true);
        EXPECT_EQ(object->components().size(), count) << c.name << ": waking added a component";
    }
}

TEST_F(RequiredRectTest, AnObjectThatHasARectKeepsItsOwn) {
    GameObject* object = GameObject::Create("Placed");
    auto* rect = object->AddComponent<RectTransform>();
    object->AddComponent<Image>();
    object->AddComponent<Text>();
    // Two graphics were added after the rect, yet neither may bring a second one.
    EXPECT_EQ(object->GetComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(object->GetComponent<RectTransform>(), rect);
}

}  // namespace
}  // namespace ph::testing

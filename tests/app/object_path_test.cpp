/*
 * Checks object paths from the bottom up: one segment against one name, a whole path against a
 * chain of names, the test that lets a search skip a subtree, and the parser's refusals. The
 * fixture then runs parsed paths against a live scene with FindAll, which lists the matches in
 * hierarchy order, and Resolve, which picks one of them by index or by being active.
 */
#include <gtest/gtest.h>

#include "app/automation/object_path.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {

// Lets a table row spell a chain as a braced list. The views point at string literals, which live
// as long as the program, so nothing dangles.
std::vector<std::string_view> Names(std::initializer_list<std::string_view> names) {
    return names;
}

TEST(MatchesSegment, Wildcards) {
    struct Case {
        std::string_view pattern, name;
        bool match;
    };
    // A star may take any number of characters, none included. For "*a*b" and "aaab" the first
    // star can take nothing, "a" matches, the second star takes "aa" and "b" ends the name; "aaba"
    // fails because its last character is not "b". The parentheses in "Coin(Clone)" are ordinary
    // characters.
    const Case cases[] = {
        {"Play", "Play", true},
        {"Play", "Player", false},
        {"*", "Anything", true},
        {"*", "", true},
        {"Btn*", "BtnPlay", true},
        {"Btn*", "PlayBtn", false},
        {"*Btn", "PlayBtn", true},
        {"*a*a*", "banana", true},
        {"*a*b", "aaab", true},
        {"*a*b", "aaba", false},
        {"Coin(Clone)", "Coin(Clone)", true},
        {"C*n", "Coin", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesSegment(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(ObjectPath, MatchesNameChains) {
    struct Case {
        std::string_view path;
        std::vector<std::string_view> names;
        bool match;
    };
    const Case cases[] = {
        {"Canvas/Hud/Play", Names({"Canvas", "Hud", "Play"}), true},
        {"Canvas/Hud/Play", Names({"Canvas", "Play"}), false},
        {"Canvas/Hud", Names({"Canvas", "Hud", "Play"}), false},  // a path names the object, not its parent
        {"Canvas/*/Play", Names({"Canvas", "Hud", "Play"}), true},
        {"Canvas/*/Play", Names({"Canvas", "Play"}), false},  // * is exactly one level
        {"Canvas/**/Play", Names({"Canvas", "Play"}), true},  // ** may be no level
        {"Canvas/**/Play", Names({"Canvas", "A", "B", "Play"}), true},
        {"**/Play", Names({"Play"}), true},
        {"**/Play", Names({"X", "Play", "Y"}), false},
        {"**", Names({"X", "Y"}), true},
        {"Canvas/**/Hud/**/Play", Names({"Canvas", "Hud", "Menu", "Play"}), true},
        {"Canvas/**/Hud/**/Play", Names({"Canvas", "Menu", "Play"}), false},
        {"Play", Names({"Canvas", "Play"}), false},  // paths start at a root
    };
    for (const Case& c : cases) {
        std::string error;
        const auto path = ObjectPath::Parse(c.path, &error);
        // ASSERT, since the path is dereferenced on the next line.
        ASSERT_TRUE(path) << c.path << ": " << error;
        EXPECT_EQ(path->Matches(c.names), c.match) << c.path;
    }
}

// The search skips a subtree only when nothing below it can fit; a wrong "no" would lose matches.
TEST(ObjectPath, TellsWhetherObjectsBelowMayStillFit) {
    struct Case {
        std::string_view path;
        std::vector<std::string_view> names;
        bool below;
    };
    const Case cases[] = {
        {"Canvas/Hud/Play", Names({"Canvas"}), true},
        {"Canvas/Hud/Play", Names({"Canvas", "Hud"}), true},
        {"Canvas/Hud/Play", Names({"Canvas", "Hud", "Play"}), false},  // the path ends here
        {"Canvas/Hud/Play", Names({"Canvas", "Menu"}), false},
        {"Canvas/Hud/Play", Names({"Other"}), false},
        {"C*/*/Play", Names({"Cat", "Anything"}), true},
        {"C*/*/Play", Names({"Dog"}), false},
        {"**/Play", Names({"X", "Y", "Z"}), true},
        {"**/Hud/Play", Names({"Hud", "Play"}), true},  // ** may swallow both and match deeper
        {"Canvas/**", Names({"Canvas", "A", "B"}), true},
        {"Canvas/**/Play", Names({"Other", "Play"}), false},
    };
    for (const Case& c : cases) {
        const auto path = ObjectPath::Parse(c.path, nullptr);
        ASSERT_TRUE(path) << c.path;
        EXPECT_EQ(path->MayMatchBelow(c.names), c.below) << c.path << " below " << c.names.size() << " names";
    }
}

TEST(ObjectPath, RejectsMalformedPaths) {
    // The refusals fall into two groups: empty segments, from an empty text or a leading, trailing
    // or doubled slash, and bad indexes, which are negative, empty, not purely digits, missing the
    // opening bracket or without a name before them.
    for (std::string_view bad : {"", "/Canvas", "Canvas/", "A//B", "A[-1]", "A[]", "A[1x]", "A]", "[2]"}) {
        std::string error;
        EXPECT_FALSE(ObjectPath::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class ObjectPathScene : public ::testing::Test {
protected:
    // Declared first because members are initialised in order: the runtime must exist before the
    // objects below are created, and it is destroyed after the other members.
    Runtime runtime;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* menuA = GameObject::Create("Menu", &canvas->transform);
    GameObject* itemA = GameObject::Create("Item", &menuA->transform);
    GameObject* menuB = GameObject::Create("Menu", &canvas->transform);
    GameObject* itemB = GameObject::Create("Item", &menuB->transform);
    GameObject* other = GameObject::Create("Other");

    // Dereferences the parse result unchecked, so pass only well-formed paths.
    GameObject* Resolve(std::string_view text) { return ObjectPath::Parse(text, nullptr)->Resolve(runtime); }
};

TEST_F(ObjectPathScene, FindsInHierarchyOrderAndPicksByIndex) {
    const auto all = ObjectPath::Parse("**/Item", nullptr)->FindAll(runtime);
    EXPECT_EQ(all, (std::vector<GameObject*>{itemA, itemB}));
    // The index counts all matches in hierarchy order, not siblings: each Item is the only child
    // of its own Menu, yet [1] picks the second one. An index past the end gives null.
    EXPECT_EQ(Resolve("Canvas/Menu/Item[0]"), itemA);
    EXPECT_EQ(Resolve("Canvas/Menu/Item[1]"), itemB);
    EXPECT_EQ(Resolve("Canvas/Menu/Item[2]"), nullptr);
    EXPECT_EQ(Resolve("Other"), other);
    EXPECT_EQ(Resolve("Canvas/Other"), nullptr);
    // ** matching one object along several routes still lists it once.
    EXPECT_EQ(ObjectPath::Parse("**/**/Item", nullptr)->FindAll(runtime).size(), 2u);
}

TEST_F(ObjectPathScene, FindsDeepMatchesThroughWildcards) {
    GameObject* deep = GameObject::Create("Item", &itemA->transform);
    const struct {
        std::string_view path;
        std::vector<GameObject*> found;
    } cases[] = {
        {"Canvas/M*/Item", {itemA, itemB}}, {"Canvas/**/Item", {itemA, deep, itemB}},
        {"**/Item/Item", {deep}},           {"*/*/*/*", {deep}},
        {"Canvas/Menu", {menuA, menuB}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectPath::Parse(c.path, nullptr)->FindAll(runtime), c.found) << c.path;
}

TEST_F(ObjectPathScene, PrefersTheActiveOneOfDuplicates) {
    // Only the parent is switched off; itemA counts as inactive through it, so the choice must
    // look at the state of the whole chain above an object.
    menuA->SetActive(false);
    EXPECT_EQ(Resolve("Canvas/Menu/Item"), itemB);
    menuB->SetActive(false);
    EXPECT_EQ(Resolve("Canvas/Menu/Item"), itemA);  // none active: the first, so the caller can say why
}

TEST_F(ObjectPathScene, ForgetsDestroyedObjects) {
    Destroy(menuA);
    // The frame lets the destruction take effect before the search; itemA goes together with its
    // parent.
    runtime.RunFrames(1);
    EXPECT_EQ(ObjectPath::Parse("**/Item", nullptr)->FindAll(runtime), (std::vector<GameObject*>{itemB}));
    EXPECT_EQ(PathOf(*itemB), "Canvas/Menu/Item");
}

}  // namespace
}  // namespace ph

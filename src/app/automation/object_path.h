#pragma once
// Object paths name scene objects from a scene root down: "Canvas/Hud/PlayButton". A segment is a
// name, where `*` stands for any run of characters ("*" alone matches any one name, "Btn*" every
// name starting so); a segment "**" matches any number of levels, none included. A trailing "[n]"
// picks the n-th match (from 0) in hierarchy order, for objects that share a name.
//
// A selector adds filters to a path: `text=Claim*` keeps objects whose own text (or, for a button,
// label) fits the pattern, `has=Button` those with a component of that class. Without a path a
// selector looks everywhere ("**"). The index then counts the objects that pass the filters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ph {

class GameObject;
class Runtime;

class ObjectPath {
public:
    // Parses `text`; on a malformed path returns nothing and says why in `error`.
    static std::optional<ObjectPath> Parse(std::string_view text, std::string* error);
    // Parses a selector: a path (may be omitted) and `text=` / `has=` filters, one word each.
    static std::optional<ObjectPath> ParseSelector(const std::vector<std::string>& words, std::string* error);
    // Whether a word is a selector's filter rather than a path.
    static bool IsFilter(std::string_view word);

    // True when the names from a root down to an object (root first) fit this path. Ignores the index.
    bool Matches(const std::vector<std::string_view>& names) const;
    // True when objects below the one these names lead to (root first) may still fit.
    bool MayMatchBelow(const std::vector<std::string_view>& names) const;
    // Both answers for an object reached by walking down from a root through objects below which
    // matches may lie (MayMatchBelow held for its parent): whether it fits, and whether objects below
    // it may. A path without "**" only looks at the object's own name.
    struct Fit {
        bool here = false;
        bool below = false;
    };
    Fit FitOnTheWayDown(const std::vector<std::string_view>& names) const;
    // True when the object passes the filters (always, without filters).
    bool PassesFilters(const GameObject& object) const;
    // Every live object that fits, in hierarchy order (roots in order, each parent before its children).
    std::vector<GameObject*> FindAll(const Runtime& runtime) const;
    // The object the path names: the indexed match, or else the first active match, or else the first.
    GameObject* Resolve(const Runtime& runtime) const;

    const std::string& text() const { return text_; }
    std::optional<int> index() const { return index_; }

private:
    std::string text_;
    std::vector<std::string> segments_;
    bool anyDepth_ = false;  // a "**" segment
    std::optional<int> index_;
    std::optional<std::string> textFilter_;
    std::vector<std::string> componentFilters_;
};

// Whether `name` fits one path segment (`*` matches any run of characters, an empty one too).
bool MatchesSegment(std::string_view pattern, std::string_view name);
// The path of an object from its root, e.g. "Canvas/Hud/PlayButton".
std::string PathOf(const GameObject& object);

}  // namespace ph

#pragma once
// Object paths name scene objects from a scene root down: "Canvas/Hud/PlayButton". A segment is a
// name, where `*` stands for any run of characters ("*" alone matches any one name, "Btn*" every
// name starting so); a segment "**" matches any number of levels, none included. A trailing "[n]"
// picks the n-th match (from 0) in hierarchy order, for objects that share a name.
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

    // True when the names from a root down to an object (root first) fit this path. Ignores the index.
    bool Matches(const std::vector<std::string_view>& names) const;
    // Every live object that fits, in hierarchy order (roots in order, each parent before its children).
    std::vector<GameObject*> FindAll(const Runtime& runtime) const;
    // The object the path names: the indexed match, or else the first active match, or else the first.
    GameObject* Resolve(const Runtime& runtime) const;

    const std::string& text() const { return text_; }
    std::optional<int> index() const { return index_; }

private:
    std::string text_;
    std::vector<std::string> segments_;
    std::optional<int> index_;
};

// Whether `name` fits one path segment (`*` matches any run of characters, an empty one too).
bool MatchesSegment(std::string_view pattern, std::string_view name);
// The path of an object from its root, e.g. "Canvas/Hud/PlayButton".
std::string PathOf(const GameObject& object);

}  // namespace ph

/*
 * Parses object paths and selectors and finds the live objects they name by walking the scene from
 * its roots. The walk keeps the names from the root to the current object in one buffer and asks
 * the path two things at each step: whether this object fits, and whether anything below it may.
 * Filters run only on objects whose names fit. FindAll and Resolve share the walk and differ in
 * the callback they hand it, whose true result ends the search.
 */
#include "app/automation/object_path.h"

#include "engine/core/charconv_compat.h"

#include <fmt/format.h>

#include "app/automation/scene_probe.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {

bool MatchFrom(const std::vector<std::string>& segments, size_t s, const std::vector<std::string_view>& names,
               size_t n) {
    if (s == segments.size()) return n == names.size();
    if (segments[s] == "**") {
        // Zero levels, or swallow one name and stay on "**".
        return MatchFrom(segments, s + 1, names, n) ||
               (n < names.size() && MatchFrom(segments, s, names, n + 1));
    }
    return n < names.size() && MatchesSegment(segments[s], names[n]) &&
           MatchFrom(segments, s + 1, names, n + 1);
}

// Whether the names so far can begin a match: some way through the segments consumes all of them
// and leaves at least one segment for the names below. A subtree that cannot is not walked, so a
// wait on "Canvas/LevelComplete" looks at a handful of objects rather than the whole scene.
bool CanContinue(const std::vector<std::string>& segments, size_t s,
                 const std::vector<std::string_view>& names, size_t n) {
    // This test has to come before the one on the names: when path "A" and name "A" are both used
    // up, the object itself fits but nothing below it can.
    if (s == segments.size()) return false;
    if (n == names.size()) return true;
    if (segments[s] == "**")
        return CanContinue(segments, s + 1, names, n) || CanContinue(segments, s, names, n + 1);
    return MatchesSegment(segments[s], names[n]) && CanContinue(segments, s + 1, names, n + 1);
}

// Offers every fitting object below `object` (itself included) to `take`, in hierarchy order, until
// it returns true.
template <class Take>
bool Walk(const ObjectPath& path, GameObject* object, std::vector<std::string_view>& names, Take& take) {
    // A destroyed object hides its whole subtree from the search.
    if (object->isDestroyed()) return false;
    // The buffer holds views of the objects' names, so a name must not change while the walk is
    // below its object. The matching pop lets the next sibling start from the parent's names
    // again.
    names.push_back(object->name);
    const ObjectPath::Fit fit = path.FitOnTheWayDown(names);
    bool done = fit.here && path.PassesFilters(*object) && take(object);
    // Depends on the names alone: children are still visited when the object itself failed a
    // filter.
    if (!done && fit.below) {
        for (Transform* child : object->transform.children()) {
            if ((done = Walk(path, child->gameObject(), names, take))) break;
        }
    }
    names.pop_back();
    return done;
}

// A script looks objects up every frame it waits: the names on the way down go into one buffer that
// keeps its room, so a lookup allocates nothing.
template <class Take>
void WalkAll(const ObjectPath& path, const Runtime& runtime, Take take) {
    // A callback must not start the same kind of lookup again on this thread, as that would clear
    // the names under the running walk.
    thread_local std::vector<std::string_view> names;
    names.clear();
    for (GameObject* root : runtime.roots()) {
        if (Walk(path, root, names, take)) return;
    }
}

}  // namespace

bool MatchesSegment(std::string_view pattern, std::string_view name) {
    // Greedy wildcard match with one backtrack point: linear for the short names objects have.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Lets the latest star take one more character and retries from there. With "*ab" on
            // "aab", the first "a" fits but the second is not "b"; the star then swallows one
            // character and "ab" fits the rest. Earlier stars need no retry.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end match nothing at all, so "Btn*" also fits "Btn".
    return p == pattern.size();
}

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ObjectPath> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    ObjectPath path;
    path.text_ = std::string(text);
    std::string_view body = text;
    // Only a closing bracket at the very end makes an index: "Item[2]" becomes the name "Item" and
    // index 2, while the brackets in "A[1]/B" are ordinary characters of a name.
    if (!body.empty() && body.back() == ']') {
        const size_t open = body.rfind('[');
        if (open == std::string_view::npos) return fail("unbalanced ']' in object path");
        const std::string_view digits = body.substr(open + 1, body.size() - open - 2);
        int value = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 0) {
            return fail("the index in [" + std::string(digits) + "] must be a whole number from 0 up");
        }
        path.index_ = value;
        body = body.substr(0, open);
    }
    if (body.empty()) return fail("empty object path");
    size_t start = 0;
    while (true) {
        const size_t slash = body.find('/', start);
        const std::string_view segment =
            body.substr(start, slash == std::string_view::npos ? body.npos : slash - start);
        // A leading, doubled or trailing slash ends up here; for "A/" the last segment starts at
        // the end of the text and is empty.
        if (segment.empty())
            return fail("empty name in object path \"" + std::string(text) + "\" (check the slashes)");
        path.segments_.emplace_back(segment);
        path.anyDepth_ = path.anyDepth_ || segment == "**";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

bool ObjectPath::IsFilter(std::string_view word) {
    return word.starts_with("text=") || word.starts_with("has=");
}

std::optional<ObjectPath> ObjectPath::ParseSelector(const std::vector<std::string>& words,
                                                    std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ObjectPath> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (words.empty()) return fail("empty selector");
    // The path can only be the first word. A later word that is not a filter is refused.
    const bool hasPath = !IsFilter(words[0]);
    std::optional<ObjectPath> path =
        Parse(hasPath ? std::string_view(words[0]) : std::string_view("**"), error);
    if (!path) return path;
    std::string text = hasPath ? words[0] : "";
    for (size_t i = hasPath ? 1 : 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!IsFilter(word)) return fail(fmt::format("\"{}\" is not a filter (text=... or has=...)", word));
        // The first '=' splits the word, so the value may contain more of them.
        const size_t equals = word.find('=');
        const std::string value = word.substr(equals + 1);
        if (word.starts_with("text=")) {
            // An empty text= is accepted and fits only an empty label, whereas has= refuses an
            // empty value.
            if (path->textFilter_) return fail("a selector takes one text= filter");
            path->textFilter_ = value;
        } else {
            if (value.empty()) return fail("has= needs a component class name, e.g. has=Button");
            path->componentFilters_.push_back(value);
        }
        // The selector's text is put together again from its words, quoting a value where needed:
        // the word text=Play now is shown as text="Play now".
        const bool quote = value.find_first_of(" \t\"#") != std::string::npos;
        const char* mark = quote ? "\"" : "";
        text +=
            fmt::format("{}{}{}{}{}", text.empty() ? "" : " ", word.substr(0, equals + 1), mark, value, mark);
    }
    // Replaces the text Parse stored, which is "**" for a selector without a path.
    path->text_ = text;
    return path;
}

bool ObjectPath::PassesFilters(const GameObject& object) const {
    if (textFilter_) {
        // An object without a label fails any text filter, even "*".
        const std::optional<std::string> label = LabelOf(object);
        if (!label || !MatchesSegment(*textFilter_, *label)) return false;
    }
    for (const std::string& component : componentFilters_) {
        if (!HasComponentNamed(object, component)) return false;
    }
    return true;
}

bool ObjectPath::Matches(const std::vector<std::string_view>& names) const {
    return MatchFrom(segments_, 0, names, 0);
}

bool ObjectPath::MayMatchBelow(const std::vector<std::string_view>& names) const {
    return CanContinue(segments_, 0, names, 0);
}

ObjectPath::Fit ObjectPath::FitOnTheWayDown(const std::vector<std::string_view>& names) const {
    if (anyDepth_) return {Matches(names), MayMatchBelow(names)};
    // Every name above fitted its segment, or the walk would not be here.
    const size_t depth = names.size() - 1;
    // Without "**" the depth alone picks the segment. For "Canvas/Hud", a root named Canvas gives
    // below but not here, and its child Hud gives here but not below. The names must hold at least
    // one entry.
    const bool fits = depth < segments_.size() && MatchesSegment(segments_[depth], names.back());
    return {fits && depth + 1 == segments_.size(), fits && depth + 1 < segments_.size()};
}

std::vector<GameObject*> ObjectPath::FindAll(const Runtime& runtime) const {
    std::vector<GameObject*> found;
    // Returning false keeps the walk going to the end. The index plays no part, so "Item[2]"
    // yields every Item.
    WalkAll(*this, runtime, [&](GameObject* object) {
        found.push_back(object);
        return false;
    });
    return found;
}

GameObject* ObjectPath::Resolve(const Runtime& runtime) const {
    GameObject* picked = nullptr;
    GameObject* first = nullptr;
    int seen = 0;
    WalkAll(*this, runtime, [&](GameObject* object) {
        // Inactive objects count towards an index too. `first` stays null in this branch, so
        // "Item[2]" with only two matches resolves to null instead of falling back to another
        // object.
        if (index_) {
            if (seen++ == *index_) picked = object;
        } else {
            if (!first) first = object;
            if (object->activeInHierarchy()) picked = object;
        }
        return picked != nullptr;
    });
    return picked ? picked : first;
}

// Climbs from the object to its root, putting each parent's name in front. Siblings that share a
// name get the same path, so resolving it may lead to another of them.
std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform.parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

}  // namespace ph

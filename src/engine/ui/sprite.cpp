/*
 * Keeps one process-wide table of sprite makers by name, next to the sprites already made from
 * them. A lookup runs the maker on first request, stores the result and gives later callers the
 * same shared pointer. The Sprites methods all reach the table through State(), which registers
 * the built-in shapes on its first call.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace ph {
namespace {

struct Registry {
    std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>> makers;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
    std::set<std::string, std::less<>> reported;
    bool builtIns = false;
};

Registry& State() {
    static Registry registry;
    if (!registry.builtIns) {
        // Set before registering: RegisterBuiltInSprites comes back here through Sprites::Register
        // and would recurse without end.
        registry.builtIns = true;
        RegisterBuiltInSprites();
    }
    return registry;
}

}  // namespace

glm::vec2 Sprite::size() const {
    return texture ? glm::vec2(texture->width(), texture->height()) : glm::vec2(1.0f);
}

std::shared_ptr<Sprite> Sprites::Get(std::string_view name) {
    Registry& r = State();
    if (auto it = r.made.find(name); it != r.made.end()) return it->second;
    auto maker = r.makers.find(name);
    if (maker == r.makers.end()) {
        if (r.reported.insert(std::string(name)).second) {
            Debug::LogError(fmt::format("[ui] no sprite named \"{}\"; using \"White\"", name));
        }
        // Ends the fallback when "White" itself has no maker.
        if (name == "White") return nullptr;
        return Get("White");
    }
    std::shared_ptr<Sprite> sprite = maker->second();
    if (sprite) sprite->name = std::string(name);
    // A null result is stored too, so its maker is not run again until Register or ReleaseCache
    // drops the entry.
    r.made.emplace(std::string(name), sprite);
    return sprite;
}

bool Sprites::Has(std::string_view name) {
    return State().makers.contains(name);
}

void Sprites::Register(std::string name, std::function<std::shared_ptr<Sprite>()> make) {
    Registry& r = State();
    // Holders of the old sprite keep it; the next Get runs the new maker.
    if (auto it = r.made.find(name); it != r.made.end()) r.made.erase(it);
    r.makers[std::move(name)] = std::move(make);
}

void Sprites::ReleaseCache() {
    State().made.clear();
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    for (const auto& [name, make] : State().makers) names.push_back(name);
    return names;
}

}  // namespace ph

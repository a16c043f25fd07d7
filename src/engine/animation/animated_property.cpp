/*
 * Keeps one program-wide list of resolvers, searched by exact property name.
 */
#include "engine/animation/animated_property.h"

#include <utility>
#include <vector>

namespace ph {
namespace {
struct Entry {
    std::string property;
    AnimatedProperties::Resolver resolve;
};
// The list is created on first use, so other files can register even during static initialisation.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void AnimatedProperties::RegisterFloat(std::string property, Resolver resolver) {
    for (Entry& e : Registry()) {
        if (e.property == property) {
            e.resolve = std::move(resolver);
            return;
        }
    }
    Registry().push_back({std::move(property), std::move(resolver)});
}

AnimatedFloatTarget AnimatedProperties::ResolveFloat(GameObject& object, std::string_view property) {
    for (const Entry& e : Registry()) {
        // Calling an empty std::function would throw, so an empty resolver gives an empty target.
        if (e.property == property) return e.resolve ? e.resolve(object) : AnimatedFloatTarget();
    }
    return {};
}

}  // namespace ph

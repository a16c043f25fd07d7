#pragma once
// Clips can animate float fields of components (a light's intensity, a material's fade) by a
// property name. The module that owns the component registers how to find the field on an object;
// clips bind to it once, when an animator or timeline binds the clip.
//
//   AnimatedProperties::RegisterFloat("Light.intensity", [](GameObject& o) -> AnimatedFloatTarget {
//       Light* light = o.GetComponent<Light>();
//       return light ? AnimatedFloatTarget(light, &light->intensity) : AnimatedFloatTarget();
//   });
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class GameObject;

// A float field of a component; null once the component is destroyed.
class AnimatedFloatTarget {
public:
    AnimatedFloatTarget() = default;
    AnimatedFloatTarget(Component* owner, float* field) : owner_(owner), field_(field) {}
    float* get() const { return owner_ ? field_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    Handle<Component> owner_;
    float* field_ = nullptr;
};

class AnimatedProperties {
public:
    using Resolver = std::function<AnimatedFloatTarget(GameObject&)>;
    // Registers (or replaces) the resolver for `property`.
    static void RegisterFloat(std::string property, Resolver resolver);
    // The field named `property` on `object`, or an empty target when the name or the component is unknown.
    static AnimatedFloatTarget ResolveFloat(GameObject& object, std::string_view property);
};

}  // namespace ph

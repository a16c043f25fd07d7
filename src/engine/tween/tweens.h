#pragma once
// Starting and killing tweens in one line. Each helper adds a tween component to `owner` (the object
// whose value moves, so the tween dies with it) and returns it for further settings (delay, ease,
// onComplete). Tweens start moving at the next animation pass.
#include <functional>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/tween/tween.h"

namespace ph {

class GameObject;
class Material;
class MeshRenderer;
class Transform;

class Tweens {
public:
    static FloatTween* Float(GameObject& owner, float from, float to, float seconds,
                             std::function<void(float)> setter, Ease ease = kDefaultEase);
    static Vec3Tween* Vec3(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds,
                           std::function<void(glm::vec3)> setter, Ease ease = kDefaultEase);
    // From the colour `current` reads when the tween starts to `to`.
    static ColorTween* Color(GameObject& owner, std::function<glm::vec4()> current, glm::vec4 to,
                             float seconds, std::function<void(glm::vec4)> setter, Ease ease = kDefaultEase);
    static ColorTween* Color(GameObject& owner, glm::vec4 from, glm::vec4 to, float seconds,
                             std::function<void(glm::vec4)> setter, Ease ease = kDefaultEase);

    // Local position and scale of `transform`, from where they stand when the tween starts.
    static Vec3Tween* MoveLocal(Transform& transform, glm::vec3 to, float seconds, Ease ease = kDefaultEase);
    static Vec3Tween* ScaleLocal(Transform& transform, glm::vec3 to, float seconds, Ease ease = kDefaultEase);

    // A colour property of a material, from its current value; the tween holds the material alive
    // only as long as `owner` lives.
    static ColorTween* MaterialColor(GameObject& owner, std::shared_ptr<Material> material,
                                     std::string_view property, ph::Color to, float seconds,
                                     Ease ease = kDefaultEase);

    // Kills every tween component on `object` (not on its children) at once; returns how many.
    static int DestroyAll(GameObject* object);
};

// Fades a colour property of the renderer's own material instance (copied from the shared one on
// first use, so other renderers keep theirs) to `to` over `seconds`, default easing.
ColorTween* TweenMaterialColor(MeshRenderer& renderer, std::string_view property, Color to, float seconds);

}  // namespace ph

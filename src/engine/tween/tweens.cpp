/*
 * Starts tweens by adding a tween component to a game object and giving it its end points,
 * duration and setter. The helpers create the component through AddTween, which also sets the
 * easing; a setter from the caller, or one built here over a transform or material, then carries
 * the values to their target. Some helpers take a fixed start value, others a getter read when the
 * tween starts, so a delayed tween begins from the value of that moment. DestroyAll goes the other
 * way and kills the tweens found on one object.
 */
#include "engine/tween/tweens.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ph {
namespace {

// Every helper's tween goes on the object it belongs to, with the caller's easing.
template <class T>
T* AddTween(GameObject& owner, Ease ease) {
    auto* t = owner.AddComponent<T>();
    t->ease = ease;
    return t;
}

// A local vector of `transform` (its position or scale), from its value when the tween starts. The
// tween sits on the transform's own object, so the captured pointer cannot outlive it.
Vec3Tween* TweenLocal(Transform& transform, PlacementField<glm::vec3> Transform::*field, glm::vec3 to,
                      float seconds, Ease ease) {
    Transform* target = &transform;
    auto* t = AddTween<Vec3Tween>(*transform.gameObject(), ease);
    // `field` picks the member, so one getter and setter pair serves both position and scale. A
    // write replaces the whole vector, so two tweens running on the same field overwrite each
    // other's x, y and z.
    t->SetFromCurrent([target, field] { return target->*field; }, to, seconds,
                      [target, field](glm::vec3 v) { target->*field = v; });
    return t;
}

}  // namespace

FloatTween* Tweens::Float(GameObject& owner, float from, float to, float seconds,
                          std::function<void(float)> setter, Ease ease) {
    auto* t = AddTween<FloatTween>(owner, ease);
    t->Set(from, to, seconds, std::move(setter));
    return t;
}

Vec3Tween* Tweens::Vec3(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds,
                        std::function<void(glm::vec3)> setter, Ease ease) {
    auto* t = AddTween<Vec3Tween>(owner, ease);
    t->Set(from, to, seconds, std::move(setter));
    return t;
}

ColorTween* Tweens::Color(GameObject& owner, std::function<glm::vec4()> current, glm::vec4 to, float seconds,
                          std::function<void(glm::vec4)> setter, Ease ease) {
    auto* t = AddTween<ColorTween>(owner, ease);
    t->SetFromCurrent(std::move(current), to, seconds, std::move(setter));
    return t;
}

ColorTween* Tweens::Color(GameObject& owner, glm::vec4 from, glm::vec4 to, float seconds,
                          std::function<void(glm::vec4)> setter, Ease ease) {
    auto* t = AddTween<ColorTween>(owner, ease);
    t->Set(from, to, seconds, std::move(setter));
    return t;
}

Vec3Tween* Tweens::MoveLocal(Transform& transform, glm::vec3 to, float seconds, Ease ease) {
    return TweenLocal(transform, &Transform::localPosition, to, seconds, ease);
}

Vec3Tween* Tweens::ScaleLocal(Transform& transform, glm::vec3 to, float seconds, Ease ease) {
    return TweenLocal(transform, &Transform::localScale, to, seconds, ease);
}

ColorTween* Tweens::MaterialColor(GameObject& owner, std::shared_ptr<Material> material,
                                  std::string_view property, ph::Color to, float seconds, Ease ease) {
    // Without a material no component is added and the caller gets null, so the result needs a
    // check before a delay or onComplete is set on it.
    if (!material) return nullptr;
    // Looked up once here; the lambdas keep the id and not the string_view, whose text may be gone
    // by the time the tween runs.
    const int id = Material::PropertyToID(property);
    auto* t = AddTween<ColorTween>(owner, ease);
    t->SetFromCurrent([material, id] { return material->GetColor(id).vec4(); }, to.vec4(), seconds,
                      [material, id](glm::vec4 c) { material->SetColor(id, ph::Color(c.r, c.g, c.b, c.a)); });
    return t;
}

int Tweens::DestroyAll(GameObject* object) {
    if (!object) return 0;
    int killed = 0;
    for (const auto& c : object->components()) {
        auto* t = dynamic_cast<Tween*>(c.get());
        // Tweens killed earlier are not counted: with three on the object and one already killed,
        // the result is 2.
        if (t && !t->isKilled()) {
            t->Kill();
            ++killed;
        }
    }
    return killed;
}

ColorTween* TweenMaterialColor(MeshRenderer& renderer, std::string_view property, Color to, float seconds) {
    // sharedMaterial() below has to return that instance; without this call the fade would
    // recolour the material other renderers use too.
    renderer.material();  // make the renderer's own instance first
    return Tweens::MaterialColor(*renderer.gameObject(), renderer.sharedMaterial(), property, to, seconds);
}

}  // namespace ph

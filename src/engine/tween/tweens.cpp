#include "engine/tween/tweens.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ph {

FloatTween* Tweens::Float(GameObject& owner, float from, float to, float seconds, std::function<void(float)> setter,
                          Ease ease) {
    auto* t = owner.AddComponent<FloatTween>();
    t->ease = ease;
    t->Set(from, to, seconds, std::move(setter));
    return t;
}

Vec3Tween* Tweens::Vec3(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds,
                        std::function<void(glm::vec3)> setter, Ease ease) {
    auto* t = owner.AddComponent<Vec3Tween>();
    t->ease = ease;
    t->Set(from, to, seconds, std::move(setter));
    return t;
}

ColorTween* Tweens::Color(GameObject& owner, std::function<glm::vec4()> current, glm::vec4 to, float seconds,
                          std::function<void(glm::vec4)> setter, Ease ease) {
    auto* t = owner.AddComponent<ColorTween>();
    t->ease = ease;
    t->SetFromCurrent(std::move(current), to, seconds, std::move(setter));
    return t;
}

ColorTween* Tweens::Color(GameObject& owner, glm::vec4 from, glm::vec4 to, float seconds,
                          std::function<void(glm::vec4)> setter, Ease ease) {
    auto* t = owner.AddComponent<ColorTween>();
    t->ease = ease;
    t->Set(from, to, seconds, std::move(setter));
    return t;
}

Vec3Tween* Tweens::MoveLocal(Transform& transform, glm::vec3 to, float seconds, Ease ease) {
    // The tween sits on the transform's own object, so the captured pointer cannot outlive it.
    Transform* target = &transform;
    auto* t = transform.gameObject()->AddComponent<Vec3Tween>();
    t->ease = ease;
    t->SetFromCurrent([target] { return target->localPosition; }, to, seconds,
                      [target](glm::vec3 v) { target->localPosition = v; });
    return t;
}

Vec3Tween* Tweens::ScaleLocal(Transform& transform, glm::vec3 to, float seconds, Ease ease) {
    Transform* target = &transform;
    auto* t = transform.gameObject()->AddComponent<Vec3Tween>();
    t->ease = ease;
    t->SetFromCurrent([target] { return target->localScale; }, to, seconds,
                      [target](glm::vec3 v) { target->localScale = v; });
    return t;
}

ColorTween* Tweens::MaterialColor(GameObject& owner, std::shared_ptr<Material> material, std::string_view property,
                                  ph::Color to, float seconds, Ease ease) {
    if (!material) return nullptr;
    const int id = Material::PropertyToID(property);
    auto* t = owner.AddComponent<ColorTween>();
    t->ease = ease;
    t->SetFromCurrent([material, id] { return material->GetColor(id).vec4(); }, to.vec4(), seconds,
                      [material, id](glm::vec4 c) { material->SetColor(id, ph::Color(c.r, c.g, c.b, c.a)); });
    return t;
}

int Tweens::DestroyAll(GameObject* object) {
    if (!object) return 0;
    int killed = 0;
    for (const auto& c : object->components()) {
        auto* t = dynamic_cast<Tween*>(c.get());
        if (t && !t->isKilled()) {
            t->Kill();
            ++killed;
        }
    }
    return killed;
}

ColorTween* TweenMaterialColor(MeshRenderer& renderer, std::string_view property, Color to, float seconds) {
    renderer.material();  // make the renderer's own instance first
    return Tweens::MaterialColor(*renderer.gameObject(), renderer.sharedMaterial(), property, to, seconds);
}

}  // namespace ph

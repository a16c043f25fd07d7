/*
 * Reduces the visible scene to one number and counts how long that number stays the same.
 * ScreenSignature hashes the screen size and sky colours, then walks the object tree from each
 * root through AddObject. IdleThrottle keeps only the last signature and a counter, so Still
 * should be called once per frame with a fresh signature.
 */
#include "app/idle_throttle.h"

#include <cstring>
#include <string>

#include "engine/core/screen.h"
#include "engine/effects/particle_system.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ph {
namespace {

class Hasher {
public:
    // Hashes the raw bytes of the value, so T must be trivially copyable and free of padding,
    // whose bytes could differ between equal values.
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 1099511628211ull;
    }
    // The length goes in first so that neighbouring texts cannot run together: "ab","c" and
    // "a","bc" hash differently.
    void Add(const std::string& text) {
        Add(text.size());
        for (unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
    }
    void Add(const Color& color) {
        Add(color.r);
        Add(color.g);
        Add(color.b);
        Add(color.a);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

void AddObject(Hasher& h, const GameObject& object, std::uint64_t frame) {
    // An inactive object ends the walk for its whole subtree, so hiding or showing a parent
    // changes the signature.
    if (object.isDestroyed() || !object.activeInHierarchy()) return;
    // The address tells apart two objects with equal placement. Local values are enough below,
    // since each parent is hashed before its children.
    h.Add(&object);
    h.Add(glm::vec3(object.transform.localPosition));
    h.Add(glm::quat(object.transform.localRotation));
    h.Add(glm::vec3(object.transform.localScale));
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (!c->isActiveAndEnabled()) continue;
        h.Add(c);
        // A component takes the first branch that matches; what has no branch counts only by its
        // address.
        if (const auto* rect = dynamic_cast<const RectTransform*>(c)) {
            h.Add(rect->anchorMin);
            h.Add(rect->anchorMax);
            h.Add(rect->pivot);
            h.Add(rect->anchoredPosition);
            h.Add(rect->sizeDelta);
        } else if (const auto* graphic = dynamic_cast<const Graphic*>(c)) {
            h.Add(graphic->color);
            if (const auto* text = dynamic_cast<const Text*>(c)) h.Add(text->text);
            if (const auto* image = dynamic_cast<const Image*>(c)) h.Add(image->fillAmount);
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(c)) {
            if (const auto& material = renderer->sharedMaterial()) {
                h.Add(material.get());
                // The version makes a change inside the same material count, which the address
                // alone would miss.
                h.Add(material->version());
            }
        } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
            h.Add(camera->backgroundColor);
            h.Add(camera->fieldOfView);
        } else if (const auto* light = dynamic_cast<const Light*>(c)) {
            h.Add(light->intensity);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
            if (particles->particleCount() > 0) h.Add(frame);  // live particles move every frame
        } else if (const auto* field = dynamic_cast<const InputField*>(c)) {
            h.Add(field->text);
            if (field->isFocused()) h.Add(frame);  // the caret blinks
        }
    }
    for (const Transform* child : object.transform.children()) AddObject(h, *child->gameObject(), frame);
}

}  // namespace

std::uint64_t ScreenSignature(const Runtime& runtime, std::uint64_t frame) {
    Hasher h;
    h.Add(Screen::width());
    h.Add(Screen::height());
    h.Add(RenderSettings::ambientSkyColor);
    h.Add(RenderSettings::ambientGroundColor);
    h.Add(RenderSettings::skyTopColor);
    h.Add(RenderSettings::skyHorizonColor);
    for (const GameObject* root : runtime.roots()) AddObject(h, *root, frame);
    return h.value();
}

// A new signature restarts the count. If one first appears in frame 1, frames 2 to 31 raise the
// counter from 1 to 30, and frame 31 is the first to return true. The counter stops at
// kStillFrames, so it cannot overflow during a long idle spell.
bool IdleThrottle::Still(std::uint64_t signature) {
    if (signature != last_) {
        last_ = signature;
        stillFrames_ = 0;
        return false;
    }
    if (stillFrames_ < kStillFrames) ++stillFrames_;
    return stillFrames_ >= kStillFrames;
}

}  // namespace ph

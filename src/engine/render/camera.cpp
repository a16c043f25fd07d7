#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"
#include "engine/object/game_object.h"

namespace ph {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
glm::vec2 ScreenSize() {
    return {static_cast<float>(std::max(1, Screen::width())),
            static_cast<float>(std::max(1, Screen::height()))};
}
// The camera's own axes (+X right, +Y up, +Z forward) become GL's eye space, which looks along -Z.
const glm::mat4 kEyeFlip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : Enabled()) {
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    allCameras(cameras);
    return cameras;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out = Enabled();  // reuses out's storage
    // Stable by hand: std::stable_sort takes a buffer every call, and there are one or two cameras.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
    }
}

float Camera::aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = *transform();
    // Rigid inverse of the camera's placement; scale on a camera object does not squash the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return kEyeFlip * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const float distance = -eye.z;
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, distance};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 size = ScreenSize();
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, 1.0f - screen.y / size.y * 2.0f);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's own axes at `screen.z` in front of it.
    const glm::vec3 local(ndc.x * tanHalf * aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z);
    const Transform& t = *transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    const glm::vec3 origin = transform()->position();
    Ray ray;
    ray.direction = glm::normalize(nearPoint - origin);
    ray.origin = origin + ray.direction * nearClipPlane;
    return ray;
}

}  // namespace ph

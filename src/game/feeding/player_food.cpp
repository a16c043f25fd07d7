/*
 * Runs a press, hold and release cycle over the polled pointer. A press stores the hit object in
 * _food with its grab offset, holding moves it, and release empties the handle. Start must have
 * set the camera and the plane depth first, since Update does nothing without a camera.
 */
#include "game/feeding/player_food.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace ph {

void PlayerFood::Start() {
    _zPos = transform()->position().z;
    _mainCamera = Handle<Camera>(Camera::main());
}

bool PlayerFood::OnDragPlane(const Ray& ray, glm::vec3& point) const {
    // A ray nearly parallel to the plane would divide by almost zero and throw the point far away.
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    // With the plane at z 0, an origin at z -10 and a direction z of 0.5, the distance is 20.
    const float distance = (_zPos - ray.origin.z) / ray.direction.z;
    if (distance < 0.0f) return false;
    point = ray.GetPoint(distance);
    return true;
}

void PlayerFood::Update() {
    if (!_isFeedingMode) return;
    Camera* camera = _mainCamera.get();
    if (!camera) return;

    if (Input::GetMouseButtonDown(0)) {
        const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
        if (!Physics::Raycast(ray, hit)) return;
        GameObject* picked = hit.collider->gameObject();
        _food = Handle<GameObject>(picked);
        glm::vec3 grab;
        _offset = OnDragPlane(ray, grab) ? picked->transform.position() - grab : glm::vec3(0.0f);
        // Until the pointer moves, the object stays where it was grabbed.
        _dragRay = ray;
        Debug::Log("Food Detected:" + picked->name);
    } else if (Input::GetMouseButton(0) && _food) {
        Debug::Log("Food Not Null 0");
        const glm::vec3 pointer(Input::mousePosition(), 0.0f);
        if (pointer != _lastMousePosition) {
            Debug::Log("Food Not Null 2");
            _dragRay = camera->ScreenPointToRay(Input::mousePosition());
            _lastMousePosition = pointer;
        }
        glm::vec3 onPlane;
        if (OnDragPlane(_dragRay, onPlane)) {
            glm::vec3 position = onPlane + _offset;
            // The offset includes the object's own depth: picked at z 3 with the plane at z 1, it
            // would stay at 3 without this line.
            position.z = _zPos;
            _food->transform.SetPosition(position);
        }
    } else if (Input::GetMouseButtonUp(0) && _food) {
        Debug::Log("Food Up Null");
        _food.Reset();
    }
}

}  // namespace ph

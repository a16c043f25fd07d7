#pragma once
// Moves food by touch without the food box: while feeding mode is on, a press picks whatever
// collider the pointer ray hits, and dragging moves that object within the depth plane of this
// component's object (world z fixed at the first frame) until the pointer is released. The object
// follows the point where the pointer ray meets that plane, keeping the offset at which it was
// grabbed. It polls the pointer each frame and logs each stage.
#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/physics/physics.h"

namespace ph {

class Camera;

class PlayerFood : public Component {
public:
    bool _isFeedingMode = false;
    Handle<GameObject> _food;
    RaycastHit hit;
    Ray _dragRay;
    glm::vec3 _lastMousePosition{0.0f};
    float _zPos = 0.0f;
    Handle<Camera> _mainCamera;
    // The picked object's position minus the point of the drag plane it was grabbed at.
    glm::vec3 _offset{0.0f};

    void Start() override;
    void Update() override;

private:
    // Where `ray` meets the plane z = _zPos; false when it runs along the plane or away from it.
    bool OnDragPlane(const Ray& ray, glm::vec3& point) const;
};

}  // namespace ph

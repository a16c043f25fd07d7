#pragma once
// A perspective camera. It looks along its +Z with +X to the right of the screen and +Y up; the
// image is laid out in screen pixels, origin top-left, y down (engine/core/screen.h). Cameras draw in
// ascending `depth`; each clears as its clearFlags say before drawing the scene.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/object/component.h"
#include "engine/render/color.h"

namespace ph {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Hex("#314D79");
    // The layers this camera draws, one bit per GameObject::layer (all by default), so a sky camera
    // can draw only the sky and the main camera everything else.
    int cullingMask = ~0;
    bool Sees(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }

    // The first enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in ascending depth (ties: the order they were enabled).
    static std::vector<Camera*> allCameras();
    // The same into `out`, keeping its storage.
    static void allCameras(std::vector<Camera*>& out);

    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // Screen pixels (origin top-left) and, in z, the distance in front of the camera along its forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: x, y in screen pixels, z the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph

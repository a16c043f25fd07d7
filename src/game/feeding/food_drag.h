#pragma once
// The food box of the feeding corner. When a feeding is due the player picks it up (it lifts and
// tilts towards its pouring pose), carries it over the bowl and lets go; it then glides home. Once
// the bowl is full it glides home and stays locked. While the settings menu is open it takes no
// input at all.
//
// The box (or a child) carries the tag "PlayerFood" and a collider, which both receives the
// pointer and enters the bowl's trigger volume.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class FoodDrag : public Component {
public:
    static constexpr float kLiftHeight = 0.145f;
    static constexpr float kTiltEnd = 0.98f;
    static constexpr float kGlideEnd = 0.95f;

    Handle<GameObject> foodDroplets;                 // the falling food under the box
    glm::quat _endRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the pouring pose, world space
    glm::vec3 _initialPosition{0.0f};                // the home pose, world space, taken at the first frame
    glm::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isChangeToNormalPosition = false;  // gliding home
    bool _isStopPlayerInput = false;         // the settings menu is open, or the bowl is full
    glm::vec3 _screenPoint{0.0f};            // the box on screen at the press; z is its depth
    glm::vec3 _offset{0.0f};                 // from the pointer's world point to the box
    const float _timeToMoveBack = 1.0f;
    const float _timeToRotate = 1.0f;
    float _elapsedTime = 0.0f;  // shared by the tilt and the glide, which never run together
    bool _isRotated = false;    // this pick-up has lifted and started tilting
    RoutineHandle _rotationCouroutine;
    bool _isFoodAvailable = false;  // the saved flag as it was at activation
    Handle<GameObject> handCanvas;  // the hand hint

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    void SetHandCanvas();
    void IsMenuOnTop(bool isOnTop);
    void FoodFalling(bool isFalling);
    void FoodFilled();

    bool held() const { return _isHeld; }

    // Normalised linear interpolation along the shorter way round.
    static glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);

private:
    bool InputOpen() const;
    bool PrimaryPointerOnBox() const;
    void CaptureHome();
    void GlideHome();
    Routine ChangeRotation();
    Routine ChangePositionAndRotation();

    // A press was taken: only then do drags move the box, so a drag that began while input was
    // shut never works from a stale press point.
    bool _isHeld = false;
    bool _hasHome = false;
    RoutineHandle _glideCoroutine;
};

}  // namespace ph

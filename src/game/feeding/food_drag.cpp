#include "game/feeding/food_drag.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

// The primary pointer, kept on the screen: a finger that slides off the edge leaves the box at the
// edge instead of carrying it out of sight.
glm::vec2 PointerOnScreen() {
    const glm::vec2 p = Input::mousePosition();
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return {std::clamp(p.x, 0.0f, w - 1.0f), std::clamp(p.y, 0.0f, h - 1.0f)};
}

}  // namespace

const MethodTable& FoodDrag::Methods() const {
    static const MethodTable table = MethodTable::Of<FoodDrag>()
                                         .Add("SetHandCanvas", &FoodDrag::SetHandCanvas)
                                         .Add("IsMenuOnTop", &FoodDrag::IsMenuOnTop)
                                         .Add("FoodFalling", &FoodDrag::FoodFalling)
                                         .Add("FoodFilled", &FoodDrag::FoodFilled);
    return table;
}

glm::quat FoodDrag::Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

void FoodDrag::OnEnable() {
    _isFoodAvailable = UserPrefs::isFoodAvailable;
    SetHandCanvas();
    EventManager::OnFoodBowlFilled.Subscribe(this, &FoodDrag::FoodFilled);
    EventManager::OnFoodFallEvent.Subscribe(this, &FoodDrag::FoodFalling);
    EventManager::OnSettingMenuOpen.Subscribe(this, &FoodDrag::IsMenuOnTop);
}

void FoodDrag::OnDisable() {
    EventManager::OnFoodBowlFilled.Unsubscribe(this, &FoodDrag::FoodFilled);
    EventManager::OnFoodFallEvent.Unsubscribe(this, &FoodDrag::FoodFalling);
    EventManager::OnSettingMenuOpen.Unsubscribe(this, &FoodDrag::IsMenuOnTop);
    // Deactivation stopped the routines wherever they were; a box left in mid-air with its glide
    // flag up would refuse every press if the corner were shown again.
    if (_hasHome) {
        transform()->SetPosition(_initialPosition);
        transform()->SetRotation(_initialRotation);
    }
    _isChangeToNormalPosition = false;
    _isRotated = false;
    _isHeld = false;
    _rotationCouroutine = {};
    _glideCoroutine = {};
}

void FoodDrag::Start() {
    CaptureHome();
}

void FoodDrag::CaptureHome() {
    _initialPosition = transform()->position();
    _initialRotation = transform()->rotation();
    _hasHome = true;
}

void FoodDrag::SetHandCanvas() {
    if (handCanvas) handCanvas->SetActive(_isFoodAvailable);
}

void FoodDrag::IsMenuOnTop(bool isOnTop) {
    _isStopPlayerInput = isOnTop;
    // A menu opening over a box in the player's hand would leave it hanging over the bowl, pouring
    // behind the menu; it goes home as if let go.
    if (isOnTop && (_isHeld || _isRotated) && !_isChangeToNormalPosition) GlideHome();
    _isHeld = false;
}

void FoodDrag::FoodFalling(bool isFalling) {
    if (foodDroplets) foodDroplets->SetActive(isFalling);
}

void FoodDrag::FoodFilled() {
    if (_rotationCouroutine) StopCoroutine(_rotationCouroutine);
    _rotationCouroutine = {};
    if (handCanvas) handCanvas->SetActive(false);
    _isStopPlayerInput = true;
    _isHeld = false;
    GlideHome();
    _isFoodAvailable = false;
}

bool FoodDrag::InputOpen() const {
    return _isFoodAvailable && !_isChangeToNormalPosition && !_isStopPlayerInput;
}

bool FoodDrag::PrimaryPointerOnBox() const {
    // The box follows the primary pointer; a second finger that lands on it must not take it.
    if (!Input::GetMouseButton()) return false;
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, Physics::kInfinity,
                          Physics::kAllLayers, QueryTriggerInteraction::Collide)) {
        return false;
    }
    const Transform* hitTransform = &hit.collider->gameObject()->transform;
    return hitTransform == transform() || hitTransform->IsChildOf(transform());
}

void FoodDrag::OnMouseDown() {
    if (!InputOpen()) return;
    Camera* camera = Camera::main();
    if (!camera || !PrimaryPointerOnBox()) return;
    if (!_hasHome) CaptureHome();
    const glm::vec3 position = transform()->position();
    _screenPoint = camera->WorldToScreenPoint(position);
    const glm::vec2 pointer = PointerOnScreen();
    _offset = position - camera->ScreenToWorldPoint({pointer.x, pointer.y, _screenPoint.z});
    _isHeld = true;
}

void FoodDrag::OnMouseDrag() {
    if (!InputOpen() || !_isHeld) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    if (!_isRotated) {
        glm::vec3 lifted = transform()->position();
        lifted.y += kLiftHeight;
        transform()->SetPosition(lifted);
        _rotationCouroutine = StartCoroutine(ChangeRotation());
    }
    const glm::vec2 pointer = PointerOnScreen();
    glm::vec3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, _screenPoint.z}) + _offset;
    const glm::vec3 current = transform()->position();
    // Never below the lift height: the box skims along sideways and in depth instead.
    if ((_initialPosition.y + kLiftHeight) - target.y > 0.0f) target.y = current.y;
    transform()->SetPosition(target);
}

void FoodDrag::OnMouseUp() {
    if (_isStopPlayerInput) return;
    _isHeld = false;
    if (_rotationCouroutine) StopCoroutine(_rotationCouroutine);
    _rotationCouroutine = {};
    GlideHome();
}

void FoodDrag::GlideHome() {
    if (_rotationCouroutine) StopCoroutine(_rotationCouroutine);
    _rotationCouroutine = {};
    // One glide at a time: two would share _elapsedTime and rush the box home.
    if (_glideCoroutine) StopCoroutine(_glideCoroutine);
    _isChangeToNormalPosition = true;
    _glideCoroutine = StartCoroutine(ChangePositionAndRotation());
}

Routine FoodDrag::ChangeRotation() {
    _isRotated = true;
    _elapsedTime = 0.0f;
    while (_elapsedTime < kTiltEnd) {
        _elapsedTime += Time::deltaTime() / _timeToRotate;
        transform()->SetRotation(Nlerp(transform()->rotation(), _endRotation, _elapsedTime));
        co_await NextFrame{};
    }
    _isChangeToNormalPosition = false;
    _rotationCouroutine = {};
}

Routine FoodDrag::ChangePositionAndRotation() {
    _elapsedTime = 0.0f;
    while (_elapsedTime < kGlideEnd) {
        _elapsedTime += Time::deltaTime() / _timeToMoveBack;
        const float t = std::clamp(_elapsedTime, 0.0f, 1.0f);
        const glm::vec3 current = transform()->position();
        transform()->SetPosition(current + (_initialPosition - current) * t);
        transform()->SetRotation(Nlerp(transform()->rotation(), _initialRotation, t));
        co_await NextFrame{};
    }
    _isChangeToNormalPosition = false;
    _isRotated = false;
    _glideCoroutine = {};
}

}  // namespace ph

/*
 * Publishes the component through Instance, and listens for OnGameStart only while enabled, so the
 * feeding corner shown on waking is hidden when a level begins.
 */
#include "game/feeding/food_manager.h"

#include "engine/object/game_object.h"
#include "game/state/event_manager.h"

namespace ph {

void FoodManager::Awake() {
    Instance = this;
    EnableFoodLevel();
}

void FoodManager::OnEnable() {
    EventManager::OnGameStart.Subscribe(this, &FoodManager::DisableFoodLevel);
}

void FoodManager::OnDisable() {
    EventManager::OnGameStart.Unsubscribe(this, &FoodManager::DisableFoodLevel);
}

void FoodManager::OnDestroy() {
    // Leaves the slot alone if another instance has claimed it since.
    if (Instance == this) Instance = nullptr;
}

void FoodManager::EnableFoodLevel() {
    if (_foodLevel) _foodLevel->SetActive(true);
}

void FoodManager::DisableFoodLevel() {
    if (_foodLevel) _foodLevel->SetActive(false);
}

}  // namespace ph

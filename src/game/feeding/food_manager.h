#pragma once
// Shows the feeding corner (the food box, the bowl with its heap, the hand hint) when the gameplay
// scene wakes and hides it for good once the level starts.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class FoodManager : public Component {
public:
    static inline FoodManager* Instance = nullptr;

    Handle<GameObject> _foodLevel;  // the root of the feeding corner

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void EnableFoodLevel();
    void DisableFoodLevel();
};

}  // namespace ph

#pragma once
// Keeps its object's forward axis pointed at the main camera, world up kept up.
#include "engine/object/component.h"

namespace ph {

class Billboard : public Component {
public:
    void Update() override;
};

}  // namespace ph

/*
 * Turns the object towards the main camera every frame; without a camera its rotation stays.
 */
#include "game/levels/billboard.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace ph {

void Billboard::Update() {
    if (Camera* camera = Camera::main()) transform()->LookAt(camera->transform()->position());
}

}  // namespace ph

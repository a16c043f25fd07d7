#pragma once
// The gameplay scene (build index 1), loaded anew for every level: the room with the pet and the
// camera, the scene controller, the level loader with the level list, the event hub, an ad facade
// and the gameplay menus.
namespace ph::content {

void BuildGameplayScene();

}  // namespace ph::content

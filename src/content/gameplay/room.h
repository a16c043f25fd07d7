#pragma once
// The cosy room every level plays in: floor, walls, a window with the sky behind it, a rug, a sofa,
// a plant, a lamp and a picture; the main camera and the lights. Built as scene roots of the
// gameplay scene.
namespace ph {
class GameObject;
}

namespace ph::content {

struct Room {
    GameObject* camera = nullptr;  // "Main Camera"
    GameObject* root = nullptr;    // "Room"
};

Room BuildRoom();

}  // namespace ph::content

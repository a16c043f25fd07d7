#pragma once
// The pet's skins as authored data, indexed by skin index: the picture on the shop card, the look
// (texture, hair, hat or cap, glasses) and a price that no operation reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ph {

class Texture2D;
struct Sprite;

struct PlayerData {
    struct Players {
        std::shared_ptr<Texture2D> playerTexture;
        std::shared_ptr<Sprite> playerImage;  // the card picture
        std::int32_t playerPrice = 0;
        bool isHairs = false;
        bool isHat = false;
        bool isGlasses = false;
        std::string hatOrCap;  // resource path of the hat or cap template
    };

    std::vector<Players> playersArray;

    int size() const { return static_cast<int>(playersArray.size()); }
    bool Contains(int index) const { return index >= 0 && index < size(); }
};

}  // namespace ph

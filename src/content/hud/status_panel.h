#pragma once
// The status panel along the top of the screen, the gameplay registry's special menu "CoinBar": the
// pet's editable name, the coins with the coin counter, the settings button, the heaven bar (sky blue
// over white, a halo) and the hell bar (red over dark plum, horns), the age, and the food bar (leaf
// green) with its "feed me" prompt while food waits in the bowl. Payments fly their coins to the coin
// icon here.
namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

// The "CoinBar" menu object under the gameplay canvas, inactive as the registry expects.
GameObject* BuildStatusPanel(Transform* canvas);

// The flying coin's template, "Hud/Coin".
void RegisterHudTemplates();
inline constexpr const char* kCoinTemplate = "Hud/Coin";

}  // namespace ph::content

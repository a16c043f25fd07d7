#pragma once
// The gameplay scene's menus, registered by name in its GamePlayUIManager: "LevelComplete", "Hud",
// "VideoMenu"; sub menus "Setting", "NoAd", "FadeMenu"; special menu "CoinBar".
namespace ph {
class GamePlayUIManager;
class Transform;
}  // namespace ph

namespace ph::content {

void BuildGameplayMenus(GamePlayUIManager& registry, Transform* canvas);

}  // namespace ph::content

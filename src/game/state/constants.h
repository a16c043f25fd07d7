#pragma once
// Menu names the scene and menu controller and the gameplay menu registry switch between.
// Each text equals its constant's name.
#include <string_view>

namespace ph {

struct Constants {
    static constexpr std::string_view LevelComplete = "LevelComplete";
    static constexpr std::string_view CoinBar = "CoinBar";
    static constexpr std::string_view Loading = "Loading";
    static constexpr std::string_view Hud = "Hud";
    static constexpr std::string_view RoleMenu = "RoleMenu";
    static constexpr std::string_view ShopMenu = "ShopMenu";
    static constexpr std::string_view NoVideo = "NoVideo";
    static constexpr std::string_view Setting = "Setting";
    static constexpr std::string_view UnlockMenu = "UnlockMenu";
    static constexpr std::string_view VideoMenu = "VideoMenu";
    static constexpr std::string_view FadeMenu = "FadeMenu";
    static constexpr std::string_view NoAd = "NoAd";
};

}  // namespace ph

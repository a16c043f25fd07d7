#pragma once
// The settings sub menu and the two prompts that share its look:
//   "Setting"      the sound and vibration switches, the free fish coins for a rewarded ad, the close
//                  button: Canvas/Setting/Panel/{SoundSwitch,HapticsSwitch,FishCoinsButton,CloseButton}
//   RatingCanvas   the rating prompt, five stars and "Later", over everything:
//                  RatingCanvas/RateUs/Panel/Stars/Star<1-5>, RatingCanvas/RateUs/Panel/LaterButton;
//                  RatingCanvas/ReviewManager runs the store's review flow
//   NotificationCanvas/Notification/Banner   a banner that shows any text the game sends it
namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

GameObject* BuildSettingMenu(Transform* canvas);
// The rating prompt, a root of its own drawn over every menu; `carrier` is the menu whose showing
// may pop it up (the level-complete screen).
GameObject* BuildRatingPrompt(GameObject* carrier);
GameObject* BuildNotificationBanner();

}  // namespace ph::content

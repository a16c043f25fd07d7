/*
 * Listens for the show-notification event while enabled; the handler sets the text, turns the
 * banner on and schedules the hide by name.
 */
#include "game/flow/notification.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "game/state/event_manager.h"

namespace ph {

const MethodTable& Notification::Methods() const {
    static const MethodTable table =
        MethodTable::Of<Notification>().Add(kDisableNotification, &Notification::DisableNotification);
    return table;
}

void Notification::OnEnable() {
    EventManager::OnShowNotification.Subscribe(this, &Notification::ShowNotificationText);
}

void Notification::OnDisable() {
    // Takes the same object and method pair as the subscription, so a disabled component no longer
    // reacts to the event.
    EventManager::OnShowNotification.Unsubscribe(this, &Notification::ShowNotificationText);
}

void Notification::ShowNotificationText(const std::string& notificationText,
                                        float timeToDisableNotification) {
    if (_notificationText) _notificationText->text = notificationText;
    if (_notificationBg) _notificationBg->SetActive(true);
    // The name is the same constant that Methods() registers, so the scheduled call and the table
    // cannot drift apart.
    Invoke(kDisableNotification, timeToDisableNotification);
}

void Notification::DisableNotification() {
    if (_notificationBg) _notificationBg->SetActive(false);
}

}  // namespace ph

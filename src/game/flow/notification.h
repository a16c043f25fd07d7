#pragma once
// A banner that shows a text for a given number of seconds whenever someone raises
// OnShowNotification. A newer text replaces the shown one at once; the banner still hides when the
// first one's time is up (the pending hide is never cancelled).
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Text;

class Notification : public Component {
public:
    static constexpr CallName kDisableNotification{"DisableNotification"};

    Handle<GameObject> _notificationBg;  // the banner; hidden at rest
    Handle<Text> _notificationText;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowNotificationText(const std::string& notificationText, float timeToDisableNotification);
    void DisableNotification();
};

}  // namespace ph

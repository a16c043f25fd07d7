#pragma once
// Where the ad adapters find their SDKs and the account settings (ad unit identifiers, the SDK key):
// the running platform's, unless a test connected its own. The account settings come from the
// settings file; none of them is ever written to the log.
#include "platform/settings/platform_settings.h"

namespace ph::platform::mobileads {
class MobileAdsSdk;
}
namespace ph::platform::mediation {
class MediationSdk;
}

namespace ph {

class AdSdks {
public:
    // The ad network (callbacks on its own thread) and the second ad network (callbacks on the
    // main thread); null when neither a platform runs nor a test connected one.
    static platform::mobileads::MobileAdsSdk* AdNetwork();
    static platform::mediation::MediationSdk* SecondAdNetwork();
    // The running platform's account settings, or the settings file's defaults without one.
    static const platform::AccountSettings& Account();

    // Replaces the platform's SDK (null undoes it); it must outlive its use.
    static void Connect(platform::mobileads::MobileAdsSdk* sdk);
    static void Connect(platform::mediation::MediationSdk* sdk);
};

}  // namespace ph

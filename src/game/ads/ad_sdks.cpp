/*
 * Looks up each SDK again on every call, a connected pointer first and then the current platform,
 * so a caller that stores the result keeps the old one after a later Connect.
 */
#include "game/ads/ad_sdks.h"

#include "platform/platform.h"

namespace ph {
namespace {
platform::mobileads::MobileAdsSdk* g_adNetwork = nullptr;
platform::mediation::MediationSdk* g_secondAdNetwork = nullptr;
}  // namespace

platform::mobileads::MobileAdsSdk* AdSdks::AdNetwork() {
    if (g_adNetwork) return g_adNetwork;
    return platform::Platform::HasCurrent() ? &platform::Platform::Current().adNetwork() : nullptr;
}

platform::mediation::MediationSdk* AdSdks::SecondAdNetwork() {
    if (g_secondAdNetwork) return g_secondAdNetwork;
    return platform::Platform::HasCurrent() ? &platform::Platform::Current().secondAdNetwork() : nullptr;
}

const platform::AccountSettings& AdSdks::Account() {
    if (platform::Platform::HasCurrent()) return platform::Platform::Current().settings().account;
    // A function-local static, built on the first call without a platform and kept after that, so
    // the returned reference stays valid.
    static const platform::AccountSettings defaults = platform::PlatformSettings::Defaults().account;
    return defaults;
}

void AdSdks::Connect(platform::mobileads::MobileAdsSdk* sdk) {
    g_adNetwork = sdk;
}
void AdSdks::Connect(platform::mediation::MediationSdk* sdk) {
    g_secondAdNetwork = sdk;
}

}  // namespace ph

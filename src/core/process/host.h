#pragma once

namespace trov::platform {

/// Whether this build runs on a phone or tablet.
constexpr bool is_mobile() {
#if defined(__ANDROID__) || defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return true;
#else
    return false;
#endif
}

}  // namespace trov::platform

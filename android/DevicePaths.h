// BRONTAIL_DEVICE_PATHS: 1 where the glue reads its content from the APK (ApkAssets) and draws
// with its GL ES renderer, as on a device. That is every Android build, and on this machine the
// glue that the phone-path test builds (BRONTAIL_PHONE_GLUE, tests/phone: ApkAssets compiled
// against the NDK's asset_manager.h and linked with a stand-in asset manager); elsewhere 0,
// and the content is read from a folder by path.
#pragma once

#if defined(__ANDROID__) || defined(BRONTAIL_PHONE_GLUE)
#define BRONTAIL_DEVICE_PATHS 1
#else
#define BRONTAIL_DEVICE_PATHS 0
#endif

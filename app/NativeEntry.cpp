/*
 * Owns the game's single application object, made on entry and destroyed on release.
 */
#include "app/NativeEntry.h"

#include <memory>

#include "app/QZApplication.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kLogTag = "main";

std::unique_ptr<QZApplication>& applicationObject() {
    static std::unique_ptr<QZApplication> application;
    return application;
}

}  // namespace

extern "C" {

JNIEXPORT void brontail_main_init(JNIEnv*) {
    engine::Log::write(engine::LogLevel::Debug, kLogTag, "brontail_main_init");
    // A repeated call still logs but keeps the existing object.
    if (!applicationObject()) applicationObject() = std::make_unique<QZApplication>();
}

// After a release, `brontail_main_init` makes a new object.
JNIEXPORT void brontail_main_release() { applicationObject().reset(); }

}  // extern "C"

// AndroidLog: the engine's log lines into the device's system log (logcat), through liblog.
//
// Every line goes out with `__android_log_write` under the one tag "Brontail", at the line's
// own level (debug, info, warn, error), its engine tag leading the text ("glue: surface ...")
// so a `logcat -s Brontail` shows everything the library says. JNI_OnLoad installs it as the
// log's sink on the device; elsewhere it is compiled only where Debian's android-liblog-dev
// header is installed, for its test.
#pragma once

#include "engine/base/Log.h"

namespace android_glue {

constexpr const char* kAndroidLogTag = "Brontail";

// The liblog priority of `level`.
int androidLogPriority(engine::LogLevel level);
// A Log sink: one line to liblog.
void writeToAndroidLog(engine::LogLevel level, const char* tag, const char* text);
// Makes writeToAndroidLog the engine log's sink.
void installAndroidLog();

}  // namespace android_glue

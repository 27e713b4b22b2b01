#include "android/AndroidLog.h"

#include <android/log.h>  // liblog: the NDK's, or Debian's android-liblog-dev off the device

#include <cstdio>

namespace android_glue {

int androidLogPriority(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return ANDROID_LOG_DEBUG;
        case engine::LogLevel::Info: return ANDROID_LOG_INFO;
        case engine::LogLevel::Warning: return ANDROID_LOG_WARN;
        case engine::LogLevel::Error: return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_ERROR;
}

void writeToAndroidLog(engine::LogLevel level, const char* tag, const char* text) {
    // The engine's own lines are at most 2 KiB; liblog cuts a line near 4 KiB anyway.
    char line[2304];
    std::snprintf(line, sizeof line, "%s: %s", tag, text);
    __android_log_write(androidLogPriority(level), kAndroidLogTag, line);
}

void installAndroidLog() { engine::Log::setSink(&writeToAndroidLog); }

}  // namespace android_glue

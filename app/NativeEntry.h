// The native entry point: where the app's process enters the game library.
//
// The engine's Android glue calls `brontail_main_init` once, with the Java environment of the
// thread it runs on, after it has loaded the library (and handed the engine the Java VM). It
// makes the application object, which the engine then drives: `engine::Application::launch()`
// and the lifecycle callbacks. The object lives until the process ends; a second call keeps it.
// The headless driver and the tests enter the game the same way (without a Java environment)
// and call `brontail_main_release` when they are done, so nothing outlives them.
// Main thread only.
#pragma once

#include <jni.h>

extern "C" {

// Writes one debug line under the log tag "main", then makes the application object.
JNIEXPORT void brontail_main_init(JNIEnv* env);

// Destroys the application object made by brontail_main_init (programs and tests that end).
JNIEXPORT void brontail_main_release();

}  // extern "C"

// The Java VM the engine runs in, kept for the bridge to the app's Java side.
//
// On Android the glue sets it when the library is loaded; tests that start a VM in-process
// set it themselves. Without one, every bridge call takes its no-environment path.
// The engine keeps the pointer only: it never creates, attaches or destroys a VM.
#pragma once

#include <jni.h>

namespace engine::jni {

// Remembers `vm` (null forgets it).
void setJavaVM(JavaVM* vm);
// The remembered VM, or null.
JavaVM* getJavaVM();

}  // namespace engine::jni

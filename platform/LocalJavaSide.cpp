/*
 * Holds one process-wide pointer to the local Java side and hides it while a Java VM is
 * remembered.
 */
#include "platform/LocalJavaSide.h"

#include "engine/services/JavaVMHolder.h"

namespace {

LocalJavaSide*& installedSide() {
    static LocalJavaSide* side = nullptr;
    return side;
}

}  // namespace

void LocalJavaSide::install(LocalJavaSide* side) { installedSide() = side; }

LocalJavaSide* LocalJavaSide::active() { return engine::jni::getJavaVM() ? nullptr : installedSide(); }

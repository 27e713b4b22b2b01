#include "engine/services/JavaVMHolder.h"

namespace engine::jni {

namespace {
JavaVM* gJavaVM = nullptr;  // not owned: the VM outlives the library
}  // namespace

void setJavaVM(JavaVM* vm) { gJavaVM = vm; }

JavaVM* getJavaVM() { return gJavaVM; }

}  // namespace engine::jni

// Sanitizer settings of this test program, which starts a real Java VM and loads Mesa's EGL.
//
// The VM uses SIGSEGV on purpose and installs its own handler, so AddressSanitizer must
// neither handle SIGSEGV nor refuse the VM's handler. The VM and Mesa keep their start-up
// allocations for the life of the process by design: leaks whose stack passes through their
// libraries are suppressed, every other leak is still reported (as in test_platform and
// test_gles). These are defaults: ASAN_OPTIONS and LSAN_OPTIONS from the environment add to
// them. Without the sanitizers these functions are never called.

extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libEGL.so\n"
           "leak:libGLESv2.so\n"
           "leak:libGLdispatch.so\n";
}

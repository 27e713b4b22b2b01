// Sanitizer settings of this test program, which loads Mesa's EGL and software rasteriser.
//
// Mesa keeps allocations of its start-up (the driver's screen, llvmpipe's compiled shaders
// and threads) for the life of the process by design, and the EGL display is never terminated
// here (tests/gles/EglOffscreen), so those stay attributable: leaks whose stack passes through
// Mesa's and the GL dispatch libraries are suppressed, every other leak is still reported.
// These are defaults: LSAN_OPTIONS from the environment adds to them. Without the sanitizers
// this function is never called.

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libEGL.so\n"
           "leak:libGLESv2.so\n"
           "leak:libGLdispatch.so\n";
}

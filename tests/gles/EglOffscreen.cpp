#include "tests/gles/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>

#include "gles/GlesRenderer.h"

namespace glestest {

std::unique_ptr<EglOffscreen> EglOffscreen::create(int width, int height, std::string* error) {
    std::unique_ptr<EglOffscreen> offscreen(new EglOffscreen());
    if (!offscreen->start(width, height, error)) return nullptr;
    return offscreen;
}

namespace {

// The display starts once and stays for the process: terminating it unloads Mesa's driver,
// and the leak checker could then no longer tell Mesa's own start-up allocations (kept by
// design) from ours.
EGLDisplay surfacelessDisplay(std::string* error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY) return display;
    // The same rasteriser everywhere, whatever GPU the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    // Rasterise on the calling thread and compile shaders without the on-disk cache's worker:
    // the leak checker stops every thread at exit to scan it, and llvmpipe's pool of idle
    // workers (one per core) made that scan crash now and then on many-core machines. The
    // pixels are the same; the tests' images are small.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay made = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr)) {
        *error = "Mesa's surfaceless EGL display does not start (libegl-mesa0, libgl1-mesa-dri)";
        return EGL_NO_DISPLAY;
    }
    display = made;
    return display;
}

}  // namespace

bool EglOffscreen::start(int width, int height, std::string* error) {
    EGLDisplay display = surfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return false;
    _display = display;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglBindAPI(EGL_OPENGL_ES_API);
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        *error = "no EGL config for GL ES 2";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        *error = "EGL makes no GL ES 2 context";
        return false;
    }
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        *error = "the GL ES 2 context cannot be made current without a surface";
        return false;
    }
    _width = width;
    _height = height;
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

EglOffscreen::~EglOffscreen() {
    if (!_display) return;
    if (_context) {
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
}

engine::PngImage EglOffscreen::capture() const {
    engine::PngImage image(_width, _height);
    image.bytes() = gles::GlesRenderer::readPixels(_width, _height);
    return image;
}

std::string EglOffscreen::getRendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace glestest

// EglOffscreen: a GL ES 2 context on Mesa's EGL with no window, drawing into a framebuffer
// object of a given size, for the GL ES renderer's tests.
//
// The display is Mesa's surfaceless platform (EGL_PLATFORM_SURFACELESS_MESA), so neither a
// display server nor a GPU is needed; the software rasteriser (llvmpipe) is forced, so every
// machine draws the same pixels. The framebuffer's colour is an RGBA8 texture (GL ES 2 has no
// RGBA8 renderbuffer without an extension). Destroying the object destroys the context and
// every GL name made in it, as a phone loses its surface; the display stays for the process.
// One at a time per process.
#pragma once

#include <memory>
#include <string>

#include "engine/render/PngImage.h"

namespace glestest {

class EglOffscreen {
public:
    // A current context drawing into `width` × `height` pixels; null (and `*error`) when
    // Mesa's EGL cannot make one.
    static std::unique_ptr<EglOffscreen> create(int width, int height, std::string* error);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    // What was drawn, rows top-down.
    engine::PngImage capture() const;
    // The GL_RENDERER string (which rasteriser draws).
    std::string getRendererName() const;

private:
    EglOffscreen() = default;
    bool start(int width, int height, std::string* error);

    void* _display = nullptr;  // EGLDisplay
    void* _context = nullptr;  // EGLContext
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace glestest

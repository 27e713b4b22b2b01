// DesktopWindow: the SDL window and renderer the desktop backend draws into.
//
// `open` starts SDL's video subsystem (held for the window's life), opens a resizable window
// of the requested frame, centred, and a renderer on it: hardware when the machine has one,
// presenting in step with the screen (vsync) when it can, else SDL's software renderer
// (always with `softwareRenderer`, which tests use). An OpenGL that rasterises on the CPU
// (Mesa's llvmpipe, softpipe or swrast, as on a machine without a GPU or under Xvfb) counts as
// no hardware: it maps a compiler's worth of code, starts a thread per core and keeps a copy
// of every texture, for drawing SDL's own software renderer does with a fraction of the
// memory, so that one is used. A child process asks OpenGL which it is, so this process never
// loads the library only to drop it. High-density
// scaling is off, so the window's units are its pixels. On SDL's dummy and offscreen drivers
// the window exists and draws, but is on no screen (`isOnScreen` false). Textures are sampled
// with linear filtering. With `gles` the window instead holds an OpenGL ES 2 context (through
// SDL's "opengles2" renderer, which then only presents and reads pixels) for the GL ES
// renderer, or does not open. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Renderer;
struct SDL_Window;

namespace desktop {

struct WindowSettings {
    static constexpr engine::Size kDefaultFrame{432.0f, 683.0f};  // a phone-like portrait frame

    engine::Size frame = kDefaultFrame;  // pixels
    std::string title = "Brontail";
    bool hidden = false;
    bool softwareRenderer = false;
    // An OpenGL ES 2 context (SDL's "opengles2" renderer holds it) for the GL ES renderer to
    // draw into; no fallback to another renderer.
    bool gles = false;
};

class DesktopWindow {
public:
    static constexpr int kMaxSide = 8192;  // pixels

    // The window, or null (and `*error`) when SDL cannot open one.
    static std::unique_ptr<DesktopWindow> open(const WindowSettings& settings, std::string* error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* getWindow() const { return _window; }
    SDL_Renderer* getRenderer() const { return _renderer; }
    // The window's size in the units SDL reports mouse positions in.
    engine::Size getWindowSize() const;
    // The renderer's size in pixels.
    engine::Size getOutputSize() const;
    // False on SDL's drivers that draw without a screen (dummy, offscreen).
    bool isOnScreen() const { return _onScreen; }
    // True when the renderer's present waits for the screen's vertical blank.
    bool hasVsync() const;
    // The renderer's name as SDL gives it ("software", "opengl", ...).
    std::string getRendererName() const;
    unsigned getWindowId() const;
    // True when the window holds an OpenGL ES 2 context the GL ES renderer draws into.
    bool isGles() const { return _gles; }

private:
    DesktopWindow() = default;
    bool createWindow(const WindowSettings& settings, std::string* error);
    bool openGles(const WindowSettings& settings, std::string* error);

    SDL_Window* _window = nullptr;      // owned
    SDL_Renderer* _renderer = nullptr;  // owned
    bool _onScreen = true;
    bool _gles = false;
};

}  // namespace desktop

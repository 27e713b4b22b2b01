// WebPage: the game in a browser page, on the phone's glue (android/AndroidGlue): the canvas's
// WebGL 1 context is the GL surface and the GL ES renderer draws in it, the browser's pointer,
// key and visibility events are the phone's touches, Back key and lifecycle.
//
// - The canvas is sized in device pixels from its CSS size (the page keeps the game's shape,
//   letterboxed); a window resize is a surface change.
// - Pointer input: the mouse is one finger, each touch of a touch screen another; positions
//   are the canvas's pixels, y down, as a phone's surface reports them.
// - Escape is the Back key; the page hidden or shown (`visibilitychange`) is the app going to
//   the background and coming back, so a run opens its pause popup on return; a video the page
//   shows over the canvas (setCovered) sends it to the background too.
// - A lost WebGL context is a lost GL context: textures come back on the next one.
// - The settings store lives in the data folder, which the page keeps in the browser's storage
//   (IndexedDB): every write of the store, and the page going hidden, saves it there.
// One per page. Main thread only.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "android/AndroidGlue.h"

namespace web {

class WebPage {
public:
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    static WebPage* live();

    // Opens the WebGL context and launches the game; false (with a log line) when it cannot.
    bool start(const std::string& assetRoot, const std::string& dataFolder);
    // One animation frame at the browser's time stamp; false once the game asked to end.
    bool frame(double nowMilliseconds);
    // The driver's state line, for the page's tests.
    std::string state() const;
    // While covered (by a video the page shows), the game is in the background, as a phone's
    // is behind another activity; it comes back when neither this nor a hidden page holds it.
    void setCovered(bool covered);

private:
    bool openContext();
    void canvasPixels(int& width, int& height) const;
    void listen();
    void toPixels(long cssX, long cssY, float& x, float& y) const;
    void onMouse(int type, const EmscriptenMouseEvent& event);
    void onTouch(int type, const EmscriptenTouchEvent& event);
    void onResize();
    void setHidden(bool hidden);
    // Sends the game to the background or back when the page's hidden or covered state says so.
    void updateLifecycle();
    // Hands the data folder to the browser's storage.
    void persist();

    std::unique_ptr<android_glue::AndroidGlue> _glue;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    bool _mouseDown = false;
    bool _hidden = false;
    bool _covered = false;
    bool _inBackground = false;
    bool _drewFirstFrame = false;
    long _persistedWrites = 0;
};

}  // namespace web

/*
 * Runs the phone's glue on a browser canvas. `start` opens the WebGL context, creates the glue and
 * registers the browser's events; from then on the event handlers turn input, resizes and
 * visibility into glue calls, and `frame` draws one step. Hidden and covered are separate causes
 * that are merged into one background state, so the glue gets a single pause and a single resume.
 * Saving is driven by the settings store's write counter, compared after each frame.
 */
#include "web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "android/GlesSurfaceRenderer.h"
#include "app/NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"
#include "tools/driver/StateReport.h"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kNanosecondsPerMillisecond = 1e6;
// The mouse is one finger; the touches of a screen are numbered after it.
constexpr int kMousePointer = 0;
// Keeps touch ids clear of the mouse's 0: the browser's touch 0 becomes pointer 1, touch 1 becomes
// pointer 2.
constexpr int kFirstTouchPointer = 1;

WebPage* gPage = nullptr;

}  // namespace

WebPage::WebPage() { gPage = this; }

WebPage::~WebPage() {
    if (gPage == this) gPage = nullptr;
}

WebPage* WebPage::live() { return gPage; }

// The order matters: the context must exist before the renderer uses GL, the canvas is measured
// before its size goes into the settings, and the renderer is set before the surface is announced.
bool WebPage::start(const std::string& assetRoot, const std::string& dataFolder) {
    if (!openContext()) return false;
    int width = 0, height = 0;
    canvasPixels(width, height);
    android_glue::EngineSettings settings;
    settings.assetRoot = assetRoot;
    settings.dataFolder = dataFolder;
    settings.widthPixels = width;
    settings.heightPixels = height;
    settings.density = static_cast<float>(emscripten_get_device_pixel_ratio());
    android_glue::GameEntry entry{[] { brontail_main_init(nullptr); }, [] { brontail_main_release(); }};
    std::string error;
    _glue = android_glue::AndroidGlue::create(settings, std::move(entry), &error);
    if (!_glue) {
        engine::Log::error("the game did not start: %s", error.c_str());
        return false;
    }
    _glue->setRenderer(std::make_unique<android_glue::GlesSurfaceRenderer>());
    _glue->surfaceCreated();
    // Comes after the glue exists, because the input and resize handlers use `_glue` without a
    // null check.
    listen();
    return true;
}

bool WebPage::openContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    _context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as zero or a negative code, so only positive handles are
    // contexts.
    if (_context <= 0) {
        engine::Log::error("this browser gives the page no WebGL");
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    emscripten_set_webglcontextlost_callback(kCanvas, this, false,
                                             [](int, const void*, void* page) -> EM_BOOL {
                                                 static_cast<WebPage*>(page)->_glue->surfaceLost();
                                                 // Returning true cancels the browser's default
                                                 // action; without that the browser would not restore
                                                 // the context and the callback below would not run.
                                                 return true;
                                             });
    emscripten_set_webglcontextrestored_callback(kCanvas, this, false,
                                                 [](int, const void*, void* page) -> EM_BOOL {
                                                     static_cast<WebPage*>(page)->_glue->surfaceCreated();
                                                     return true;
                                                 });
    return true;
}

// Besides measuring, this resizes the canvas's drawing buffer, which also clears it. A 360 x 640
// CSS box at ratio 2.5 becomes 900 x 1600 pixels. A collapsed canvas still gives 1 x 1, so the
// glue never receives a zero size.
void WebPage::canvasPixels(int& width, int& height) const {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(kCanvas, width, height);
}

void WebPage::listen() {
    auto mouse = [](int type, const EmscriptenMouseEvent* event, void* page) -> EM_BOOL {
        static_cast<WebPage*>(page)->onMouse(type, *event);
        return true;
    };
    emscripten_set_mousedown_callback(kCanvas, this, false, mouse);
    emscripten_set_mousemove_callback(kCanvas, this, false, mouse);
    // Listens on the window rather than the canvas, so that a button released outside the canvas
    // still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, mouse);
    auto touch = [](int type, const EmscriptenTouchEvent* event, void* page) -> EM_BOOL {
        static_cast<WebPage*>(page)->onTouch(type, *event);
        return true;
    };
    emscripten_set_touchstart_callback(kCanvas, this, false, touch);
    emscripten_set_touchmove_callback(kCanvas, this, false, touch);
    emscripten_set_touchend_callback(kCanvas, this, false, touch);
    emscripten_set_touchcancel_callback(kCanvas, this, false, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                    [](int, const EmscriptenKeyboardEvent* event, void* page) -> EM_BOOL {
                                        // One press of Escape is one Back, however long the key is
                                        // held. Other keys return false and keep their normal
                                        // effect in the browser.
                                        if (std::string(event->key) != "Escape" || event->repeat)
                                            return false;
                                        static_cast<WebPage*>(page)->_glue->backPressed();
                                        return true;
                                    });
    emscripten_set_visibilitychange_callback(
        this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* page) -> EM_BOOL {
            static_cast<WebPage*>(page)->setHidden(event->hidden);
            return true;
        });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                   [](int, const EmscriptenUiEvent*, void* page) -> EM_BOOL {
                                       static_cast<WebPage*>(page)->onResize();
                                       // False leaves the browser's own handling of the resize in
                                       // place.
                                       return false;
                                   });
}

// Uses the same ratio as `canvasPixels`, so pointer positions and the surface share one scale: CSS
// 100 at ratio 2 is pixel 200.
void WebPage::toPixels(long cssX, long cssY, float& x, float& y) const {
    const double ratio = emscripten_get_device_pixel_ratio();
    x = static_cast<float>(static_cast<double>(cssX) * ratio);
    y = static_cast<float>(static_cast<double>(cssY) * ratio);
}

void WebPage::onMouse(int type, const EmscriptenMouseEvent& event) {
    // Presses and releases of other buttons are ignored. Moves pass whatever their button field
    // says, since `_mouseDown` decides about them below.
    if (event.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;
    float x = 0.0f, y = 0.0f;
    toPixels(event.targetX, event.targetY, x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        _mouseDown = true;
        _glue->touchDown(kMousePointer, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && _mouseDown) {
        _glue->touchMove(kMousePointer, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && _mouseDown) {
        _mouseDown = false;
        _glue->touchUp(kMousePointer, x, y);
    }
}

void WebPage::onTouch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // The event lists touches that did not change too; handling those would repeat downs or
        // ups for fingers that are merely resting.
        if (!point.isChanged) continue;
        float x = 0.0f, y = 0.0f;
        toPixels(point.targetX, point.targetY, x, y);
        const int id = kFirstTouchPointer + static_cast<int>(point.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: _glue->touchDown(id, x, y); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: _glue->touchMove(id, x, y); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: _glue->touchUp(id, x, y); break;
            // Touchcancel is the one remaining type registered with this handler.
            default: _glue->touchCancel(id, x, y); break;
        }
    }
}

void WebPage::onResize() {
    int width = 0, height = 0;
    canvasPixels(width, height);
    _glue->surfaceChanged(width, height);
}

void WebPage::setHidden(bool hidden) {
    _hidden = hidden;
    // Saves before the pause, while the page surely still runs: a browser may discard a hidden
    // page without another event.
    if (hidden) persist();
    updateLifecycle();
}

void WebPage::setCovered(bool covered) {
    _covered = covered;
    updateLifecycle();
}

// The game is away while either cause holds. If a video covers the page and the tab is then
// hidden, the first pauses the glue and the second changes nothing; the resume waits until both
// are gone.
void WebPage::updateLifecycle() {
    const bool away = _hidden || _covered;
    if (away == _inBackground || !_glue) return;  // a second cause changes nothing
    _inBackground = away;
    if (away) {
        // Ends a held press with a cancel instead of a release, so the game does not take it for a
        // finished click.
        if (_mouseDown) _glue->touchCancel(kMousePointer, 0.0f, 0.0f);  // its release lands elsewhere
        _mouseDown = false;
        _glue->pause();
    } else {
        _glue->resume();
    }
}

bool WebPage::frame(double nowMilliseconds) {
    // The browser's milliseconds become whole nanoseconds: 16.667 ms is passed as 16667000.
    const bool goesOn =
        _glue->drawFrame(static_cast<int64_t>(std::llround(nowMilliseconds * kNanosecondsPerMillisecond)));
    // Tested after drawing, so the page's hook runs, once, when there is a picture to show.
    if (!_drewFirstFrame) {
        _drewFirstFrame = true;
        EM_ASM(if (Module.firstFrame) Module.firstFrame(););
    }
    // Several writes within one frame lead to one save.
    const long writes = engine::SettingsStore::shared().writeCount();
    if (writes != _persistedWrites) persist();
    return goesOn;
}

void WebPage::persist() {
    // Noted here so that a save made on hiding also counts, and the next frame does not repeat it
    // without new writes.
    _persistedWrites = engine::SettingsStore::shared().writeCount();
    EM_ASM(if (Module.persistData) Module.persistData(););
}

std::string WebPage::state() const { return driver::stateLine({}, {}); }

}  // namespace web

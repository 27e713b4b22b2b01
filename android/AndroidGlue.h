// AndroidGlue: the engine driven by an Android activity and its GL surface view.
//
// The Java class com.brontail.engine.BrontailEngine forwards each of its calls here, on the
// GL thread, which is the engine's main thread (BrontailEngineNatives.cpp). One object lives
// from the activity's first creation of the engine to the app quitting:
// - `create` checks the settings, points the file utilities at the content and the data
//   folder, installs a drawing surface of the screen's pixels, hands the quit hook to the
//   director, then enters the game (`GameEntry::init`) and launches it, exactly as the
//   desktop boots. It fails (null and `*error`) on bad settings or a launch that failed.
// - `drawFrame` steps the director as many fixed steps of its animation interval as the
//   frame stamps owe (engine::FramePacer, the desktop's rule: 60 steps a second of real time
//   whatever the display's rate, at most a few catch-up steps after a stall; a frame that owes
//   none draws the last state again), then draws when a renderer, a GL context and a surface
//   are there; false once the game asked to end, so the activity finishes. The first frame,
//   and the first after a return from the background, step once: time away is no game time.
//   Calls other threads queued (engine::GameThread) run first.
// - Touches come in surface pixels (y down, from the top-left) with Android's pointer ids;
//   they reach the engine's TouchInput at design points through the director's fit, the same
//   tracking and numbering as the desktop's. As on the desktop, a touch that would begin on a
//   letterbox's border (a surface of the other orientation) does not begin. The Back key is
//   one whole press.
// - `pause` / `resume` are the engine's AppLifecycle, shared with the desktop: touches
//   cancelled, players paused, then the application's background and foreground callbacks.
// - The GL surface view's callbacks: `surfaceCreated` is a new GL context (onSurfaceCreated;
//   a context the glue had before is gone, so the renderer hears it lost, then created, and
//   uploads its textures again); `surfaceChanged` is a drawable surface of that size
//   (onSurfaceChanged, which follows every creation and every return of the window, also when
//   the context was kept across a pause); `surfaceLost` is the window's surface going away
//   (surfaceDestroyed): nothing is drawn until the next `surfaceChanged`, touches in progress
//   end cancelled, and the context (and the renderer's textures in it) may live on.
//   Creation counts as the first `surfaceChanged`: the activity creates the engine there.
// - Destroying the object is the app quitting: the director is reset and the game released
//   (`GameEntry::release`), so a later `create` in the same process starts afresh.
// The thread that creates it is the game's (engine::GameThread) until it is destroyed; its
// methods are called there only (BrontailEngineNatives.cpp queues or refuses the others).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "android/SurfaceRenderer.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/TouchInput.h"

namespace android_glue {

// What the activity hands over when it creates the engine.
struct EngineSettings {
    std::string assetRoot;   // the content's folder (on a device: its folder inside the APK)
    std::string dataFolder;  // the app's files folder, where the settings store lives
    int widthPixels = 0;     // the surface, in pixels
    int heightPixels = 0;
    float density = 0.0f;  // pixels per density-independent point (DisplayMetrics.density)
};

// How the glue enters and leaves the game without knowing it.
struct GameEntry {
    std::function<void()> init;     // makes the application object
    std::function<void()> release;  // destroys it
};

class AndroidGlue {
public:
    static constexpr const char* kSurfaceName = "android";
    // How far outside the design area's shown part a touch may begin (a surface's edge pixel
    // shows the area's edge), as on the desktop.
    static constexpr float kEdgeTolerancePixels = 0.5f;

    static std::unique_ptr<AndroidGlue> create(const EngineSettings& settings, GameEntry entry,
                                               std::string* error);
    ~AndroidGlue();
    AndroidGlue(const AndroidGlue&) = delete;
    AndroidGlue& operator=(const AndroidGlue&) = delete;

    // `frameTimeNanos`: the frame's time stamp on a monotonic clock (Choreographer's, or
    // System.nanoTime()).
    bool drawFrame(int64_t frameTimeNanos);

    void touchDown(int pointerId, float x, float y);
    void touchMove(int pointerId, float x, float y);
    void touchUp(int pointerId, float x, float y);
    void touchCancel(int pointerId, float x, float y);
    void backPressed();

    void pause();
    void resume();
    bool isPaused() const { return _lifecycle.isInBackground(); }

    void surfaceCreated();
    // False (and nothing changes) for a size that is not positive.
    bool surfaceChanged(int widthPixels, int heightPixels);
    void surfaceLost();
    // Whether a frame is drawn now: a GL context and a surface to draw on.
    bool canDraw() const { return _hasContext && _hasSurface; }
    const engine::FramePacer& getPacer() const { return _pacer; }

    // Installs the renderer (null removes it); a current context is handed to it at once.
    void setRenderer(std::unique_ptr<SurfaceRenderer> renderer);
    float getDensity() const { return _density; }
    // The running scene's class (its first child's when the scene is a plain Scene), or "".
    std::string runningSceneName() const;

private:
    AndroidGlue(float density, GameEntry entry);
    // A surface pixel as a design point.
    static engine::Vec2 toDesign(float x, float y);
    // Whether a design point lies on the design area's shown part (not on a border).
    static bool isShown(engine::Vec2 design);
    static void installSurface(int widthPixels, int heightPixels);

    const float _density;
    GameEntry _entry;
    engine::TouchInput _touches;
    engine::AppLifecycle _lifecycle{_touches};
    std::unique_ptr<SurfaceRenderer> _renderer;
    bool _hasContext = false;  // a GL context the renderer was told of
    bool _hasSurface = true;   // a drawable surface (creation comes with one)
    engine::FrameStampClock _frameClock;
    engine::FramePacer _pacer{_frameClock};
    bool _paceAfresh = true;  // the next frame restarts the pacer (the first, or after the background)
};

}  // namespace android_glue

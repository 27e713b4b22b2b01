// Director: the one owner of the running scene, the frame clock and the per-frame services.
//
// Frame step, in this order:
//   1. dispatch the input queued since the last step (touches, keys);
//   2. step the actions;
//   3. per-frame updates, by priority, then interval timers (see Scheduler.h);
//   4. apply a pending scene change: the old scene's onExitTransitionDidStart, onExit and
//      cleanup, then the new scene's onEnter and onEnterTransitionDidFinish;
//   5. drain the autorelease pool;
//   6. build the draw list, when a backend asked for drawing.
// Input handlers run before the frame's clock starts: an action or timer they start advances
// in the same step. Anything started later in the step first advances in the next one.
//
// Stepping: headless code calls `stepFrame(dt)` (default 1/60 s) or `advance(seconds, fps)`;
// a backend with a real clock calls `stepMeasuredFrame` with the measured time, which is
// clamped. While the animation is stopped nothing steps; the first measured step after a
// start uses the animation interval, so it never sees the stopped time. `end()` only raises a
// flag the backends honour (the quit hook lives with the platform services).
//
// `runWithScene` enters the first scene at once; `replaceScene` waits for the next step (the
// caller has already constructed the new scene). `reset()` returns everything to the state of
// a fresh process for tests: it ends the scene, clears the scheduler, actions, listeners and
// queued input, drains the pool and restores the defaults. Never call it from a callback.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DesignResolution.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scene.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scheduler;

class Director {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;  // seconds
    static constexpr float kMaxMeasuredFrameTime = 0.1f;      // seconds: a measured frame is clamped to it
    static constexpr float kDefaultDesignWidth = 768.0f;      // points, until the game sets its own
    static constexpr float kDefaultDesignHeight = 1212.0f;

    // The one director (created on first use, never destroyed).
    static Director* getInstance();

    // --- Scenes -----------------------------------------------------------------------------
    // Runs the first scene (entered at once); with a scene running it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next frame step; a later call before then wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }

    // --- Screen -----------------------------------------------------------------------------
    // The drawing surface (retained); installing one takes its frame size. Null until the
    // platform or the game installs one (and again after `reset`).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }
    // The frame (screen or window) size in pixels; the backend sets it (default 768×1212).
    // A running scene laid out for another visible rect is shown whole until the next scene.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _resolution.getFrameSize(); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _resolution.getDesignSize(); }
    ResolutionPolicy getResolutionPolicy() const { return _resolution.getPolicy(); }
    const DesignResolution& getDesignResolution() const { return _resolution; }
    Vec2 getVisibleOrigin() const { return _resolution.getVisibleOrigin(); }
    Size getVisibleSize() const { return _resolution.getVisibleSize(); }
    // The design size: the extent of the scene's coordinate space.
    Size getWinSize() const { return _resolution.getDesignSize(); }
    void setContentScaleFactor(float factor) { _contentScaleFactor = factor; }
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // --- Clock ------------------------------------------------------------------------------
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Asks the program to quit; backends stop when they see the flag.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    // --- Services ---------------------------------------------------------------------------
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // --- Stepping ---------------------------------------------------------------------------
    // One frame step of `dt` seconds; false (nothing done) while the animation is stopped.
    bool stepFrame(float dt = kDefaultFrameTime);
    // Steps round(seconds × fps) frames of 1/fps; returns how many were stepped.
    int advance(double seconds, double fps = 60.0);
    // One step for a backend with a real clock: the measured time, clamped.
    void stepMeasuredFrame(float measuredSeconds);
    // Frames stepped and simulated seconds since the start (or the last reset).
    uint64_t getTotalFrames() const { return _totalFrames; }
    double getTotalTime() const { return _totalTime; }
    // The dt of the frame being stepped (or of the last one).
    float getDeltaTime() const { return _deltaTime; }

    // --- Drawing ----------------------------------------------------------------------------
    // When enabled, every step ends by rebuilding the draw list.
    void setDrawingEnabled(bool enabled) { _drawingEnabled = enabled; }
    bool isDrawingEnabled() const { return _drawingEnabled; }
    const DrawList& getDrawList() const { return _drawList; }
    // Fills `list` (cleared first) with the running scene's commands in drawing order.
    void buildDrawList(DrawList& list) const;

    // Back to the state of a fresh process (tests).
    void reset();

private:
    Director();
    ~Director() = delete;  // lives for the whole process
    void applyPendingScene();
    void endRunningScene();
    // Shows the running scene's laid-out rect whole when the fit's visible rect is another.
    void fitRunningScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    RefPtr<GLView> _openGLView;
    DesignResolution _resolution;
    Rect _runningSceneLayout;  // the visible rect the running scene was laid out for
    DrawList _drawList;
    float _contentScaleFactor = 1.0f;
    float _animationInterval = kDefaultFrameTime;
    float _deltaTime = 0.0f;
    double _totalTime = 0.0;
    uint64_t _totalFrames = 0;
    bool _animating = true;
    bool _skipMeasuredTime = false;  // the next measured step uses the animation interval
    bool _ended = false;
    bool _displayStats = false;
    bool _drawingEnabled = false;
};

}  // namespace engine

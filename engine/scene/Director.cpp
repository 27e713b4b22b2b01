/*
 * Runs scenes and steps them frame by frame. Scene changes requested through replaceScene wait in
 * _nextScene until stepFrame reaches applyPendingScene, after input, actions and timers have run;
 * advance and stepMeasuredFrame both go through stepFrame. Whenever a scene starts or the frame
 * size changes, fitRunningScene compares the rect the scene was laid out for with the visible rect
 * of _resolution and chooses between the policy's fit and showing the old layout whole. The draw
 * list is built last, from the scene left running.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/DrawOrder.h"
#include "engine/services/SettingsStore.h"

namespace engine {

namespace {
// Objects released by a drain may autorelease others from their destructors; a reset drains
// until the pool is empty, within this many passes.
constexpr int kMaxResetDrainPasses = 64;
}  // namespace

Director* Director::getInstance() {
    static Director* instance = new Director();  // never destroyed: nodes may outlive static teardown
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    _resolution.configure(Size(kDefaultDesignWidth, kDefaultDesignHeight),
                          Size(kDefaultDesignWidth, kDefaultDesignHeight), ResolutionPolicy::NO_BORDER);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::runWithScene: a null scene");
        return;
    }
    if (_runningScene) {
        Log::warning("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    // Drops a scene queued by replaceScene while none was running; otherwise the next step would
    // replace the one entered here.
    _nextScene = nullptr;
    _runningScene = scene;
    _runningSceneLayout = scene->getLaidOutRect();
    // The fit is settled before onEnter, so the scene's entry code reads the final scales and
    // shown rect.
    fitRunningScene();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::replaceScene: a null scene");
        return;
    }
    if (scene == _runningScene.get()) {
        Log::error("Director::replaceScene: the scene is already running");
        return;
    }
    _nextScene = scene;
}

void Director::applyPendingScene() {
    if (!_nextScene) return;
    // The member is emptied into a local before any callback runs, so a replaceScene made while
    // the old scene exits or the new one enters stays queued for the next step.
    RefPtr<Scene> next = std::move(_nextScene);
    endRunningScene();
    _runningScene = next;
    _runningSceneLayout = next->getLaidOutRect();
    fitRunningScene();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::endRunningScene() {
    if (!_runningScene) return;
    RefPtr<Scene> old = _runningScene;  // stays the running scene while it exits
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    _runningScene = nullptr;
}

void Director::setOpenGLView(GLView* view) {
    _openGLView = view;
    // Removing the view with null keeps the last frame size.
    if (view) setFrameSize(view->getFrameSize());
}

void Director::setFrameSize(const Size& pixels) {
    // The design size passed back may already be adjusted by FIXED_WIDTH or FIXED_HEIGHT;
    // configure derives that axis again from the new frame, so repeated resizes do not add up.
    if (_resolution.configure(pixels, _resolution.getDesignSize(), _resolution.getPolicy()))
        fitRunningScene();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A new design size is a new space: the running scene (if any) is being set up in it, as
    // a game does at launch, so it counts as laid out for what the new fit shows.
    if (_resolution.configure(_resolution.getFrameSize(), Size(width, height), policy))
        _runningSceneLayout = Rect(_resolution.getVisibleOrigin(), _resolution.getVisibleSize());
}

// Example: a scene laid out for 768x1212 under NO_BORDER meets a 1000x1212 frame. The policy would
// now show only about 768x931 points, so the rects differ and showWhole fits the old layout at
// scale 1, with 116 pixels of border on each side.
void Director::fitRunningScene() {
    constexpr float kSameRectTolerance = 0.01f;  // design points
    if (!_runningScene) return;
    const Rect& laidOut = _runningSceneLayout;
    Rect visible(_resolution.getVisibleOrigin(), _resolution.getVisibleSize());
    bool same = laidOut.origin.fuzzyEquals(visible.origin, kSameRectTolerance) &&
                std::fabs(laidOut.size.width - visible.size.width) <= kSameRectTolerance &&
                std::fabs(laidOut.size.height - visible.size.height) <= kSameRectTolerance;
    if (same) {
        // Reached when a new scene matches the visible rect while the previous one was being shown
        // whole; configuring again with the same values ends that state.
        if (_resolution.isShowingWhole())
            _resolution.configure(_resolution.getFrameSize(), _resolution.getDesignSize(),
                                  _resolution.getPolicy());
    } else {
        _resolution.showWhole(laidOut);
    }
}

void Director::setAnimationInterval(float seconds) {
    if (seconds <= 0.0f) {
        Log::error("Director::setAnimationInterval: %g s is not a positive interval", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::startAnimation() {
    // Calling this while already animating must not discard the next measured time.
    if (!_animating) _skipMeasuredTime = true;
    _animating = true;
}

bool Director::stepFrame(float dt) {
    if (!_animating) return false;
    const SettingsStore::WriteBatch oneWrite;  // the frame's settings are written at its end
    // A negative dt counts as 0, and so does NaN with the arguments in this order; the frame is
    // still counted.
    _deltaTime = std::max(0.0f, dt);
    ++_totalFrames;
    _totalTime += _deltaTime;
    _eventDispatcher->dispatchQueuedEvents();
    // Comes after the input dispatch and before the actions, which draws the line between timers
    // that advance in this step and those that wait for the next.
    _scheduler->beginFrame();
    _actionManager->update(_deltaTime);
    _scheduler->update(_deltaTime);
    applyPendingScene();
    // Runs after the scene change, to release what the old scene left in the pool, and before the
    // draw list is built, whose commands hold plain texture pointers a later drain could
    // invalidate.
    AutoreleasePool::shared().drain();
    if (_drawingEnabled) buildDrawList(_drawList);
    return true;
}

int Director::advance(double seconds, double fps) {
    // The negated comparisons also refuse NaN.
    if (!(fps > 0.0) || !(seconds >= 0.0)) {
        Log::error("Director::advance: needs seconds >= 0 and fps > 0 (got %g s at %g fps)", seconds, fps);
        return 0;
    }
    // Rounds to whole frames: 0.01 s at 60 fps is 0.6, so one frame; 0.005 s is 0.3, so none.
    const long long frames = std::llround(seconds * fps);
    const float dt = static_cast<float>(1.0 / fps);
    int stepped = 0;
    for (long long i = 0; i < frames; ++i)
        if (stepFrame(dt)) ++stepped;
    return stepped;
}

void Director::stepMeasuredFrame(float measuredSeconds) {
    if (!_animating) return;
    float dt =
        _skipMeasuredTime ? _animationInterval : std::clamp(measuredSeconds, 0.0f, kMaxMeasuredFrameTime);
    // Cleared before the step, so that a callback which stops and restarts the animation can set
    // it again for the next measured frame.
    _skipMeasuredTime = false;
    stepFrame(dt);
}

void Director::buildDrawList(DrawList& list) const {
    list.clear();
    if (!_runningScene) return;
    std::vector<DrawOrder::Entry> order;
    DrawOrder::collect(_runningScene, order);
    for (const DrawOrder::Entry& entry : order) {
        // A node may add no command or several; remembering the count confines its clip to its
        // own.
        const std::size_t first = list.commands().size();
        entry.node->draw(list, entry.toWorld, entry.opacity);
        if (entry.clipped) list.clipFrom(first, entry.clip);
    }
}

void Director::reset() {
    SettingsStore::shared().flush();  // what the last frames or the launch still hold back
    _nextScene = nullptr;
    // The scene exits while the services still hold their entries, so its callbacks can unregister
    // normally; the services are then emptied rather than recreated, which keeps pointers from the
    // getters valid.
    endRunningScene();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->clearQueuedEvents();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    AutoreleasePool& pool = AutoreleasePool::shared();
    for (int pass = 0; pass < kMaxResetDrainPasses && pool.size() > 0; ++pass) pool.drain();
    _openGLView = nullptr;
    _resolution = DesignResolution();
    _resolution.configure(Size(kDefaultDesignWidth, kDefaultDesignHeight),
                          Size(kDefaultDesignWidth, kDefaultDesignHeight), ResolutionPolicy::NO_BORDER);
    // These values repeat the initialisers in the header; a changed default has to be changed in
    // both places.
    _drawList.clear();
    _contentScaleFactor = 1.0f;
    _animationInterval = kDefaultFrameTime;
    _deltaTime = 0.0f;
    _totalTime = 0.0;
    _totalFrames = 0;
    _animating = true;
    _skipMeasuredTime = false;
    _ended = false;
    _displayStats = false;
    _drawingEnabled = false;
}

}  // namespace engine

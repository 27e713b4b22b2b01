/*
 * Turns the activity's calls into engine calls: frames become director steps and a draw, surface
 * pixels become design points for touches, and surface events become context news for the
 * renderer. `create` sets up the shared director, file utilities and quit handler before the game
 * is entered, and the destructor undoes the game's part of that. Between them, `_hasContext` and
 * `_hasSurface` decide whether a frame is drawn, while `_paceAfresh` decides whether the next
 * frame restarts the step count.
 */
#include "android/AndroidGlue.h"

#include <cxxabi.h>  // the running scene's class name, for the activity's logs

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <typeinfo>

#include "android/DevicePaths.h"
#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/platform/GameThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Platform.h"

namespace android_glue {

using engine::Director;

namespace {

constexpr const char* kLogTag = "glue";

// An empty folder stays empty, since adding a slash would turn it into the file system's root.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// What is wrong with `settings`, or "" when the engine can start from them.
std::string settingsProblem(const EngineSettings& settings) {
    // The checks run from cheap to costly, and the first problem found is the one reported.
    if (settings.widthPixels <= 0 || settings.heightPixels <= 0)
        return "the screen size " + std::to_string(settings.widthPixels) + "x" +
               std::to_string(settings.heightPixels) + " is not positive";
    // Written as a negated comparison so that a NaN density is refused as well.
    if (!(settings.density > 0.0f))
        return "the screen density " + std::to_string(settings.density) + " is not positive";
    if (settings.dataFolder.empty()) return "no data folder";
    std::error_code failed;
    // The error is not checked here: whatever happened, the test that follows decides whether a
    // usable folder exists.
    std::filesystem::create_directories(settings.dataFolder, failed);
    if (!std::filesystem::is_directory(settings.dataFolder, failed))
        return "the data folder '" + settings.dataFolder + "' is not a folder and cannot be made";
#if !BRONTAIL_DEVICE_PATHS
    // On a device the root names a folder inside the APK, which the asset manager reads.
    if (!std::filesystem::is_directory(settings.assetRoot, failed))
        return "the asset root '" + settings.assetRoot + "' is not a folder";
#endif
    return "";
}

// `__cxa_demangle` returns memory from malloc, hence `free` as the deleter. If it fails, the
// mangled name is returned.
std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::unique_ptr<AndroidGlue> AndroidGlue::create(const EngineSettings& settings, GameEntry entry,
                                                 std::string* error) {
    // Bad settings return before the director, the file utilities or the game thread have been
    // touched.
    if (std::string problem = settingsProblem(settings); !problem.empty()) {
        *error = problem;
        return nullptr;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(withSlash(settings.assetRoot));
    files.setWritablePath(withSlash(settings.dataFolder));
    // The view must be in place before the game launches, because launch code can ask the director
    // for its sizes.
    installSurface(settings.widthPixels, settings.heightPixels);
    Director::getInstance()->setDrawingEnabled(true);
    engine::Platform::setQuitHandler([] { Director::getInstance()->end(); });

    // From here the object exists, so a failed launch is undone by its destructor.
    engine::GameThread::claim();
    // The constructor is private, so `make_unique` cannot reach it.
    std::unique_ptr<AndroidGlue> glue(new AndroidGlue(settings.density, std::move(entry)));
    if (glue->_entry.init) glue->_entry.init();
    if (!engine::Application::launch()) {
        *error = "the game did not finish launching";
        // Returning drops `glue`, whose destructor resets the director, releases the game and
        // gives up the game thread.
        return nullptr;
    }
    engine::Log::write(engine::LogLevel::Debug, kLogTag, "engine created: %dx%d pixels, density %.2f",
                       settings.widthPixels, settings.heightPixels, static_cast<double>(settings.density));
    return glue;
}

// The touch input is bound to the director's event dispatcher, so a glue object belongs to one run
// of the director.
AndroidGlue::AndroidGlue(float density, GameEntry entry)
    : _density(density), _entry(std::move(entry)), _touches(Director::getInstance()->getEventDispatcher()) {}

// Taken down in dependency order. The renderer hears that its context is lost before it is
// destroyed, and the director is reset before the game's application object is released. The game
// thread is given up last, so all of this still runs as the game's thread.
AndroidGlue::~AndroidGlue() {
    if (_renderer && _hasContext) _renderer->contextLost();
    _renderer.reset();
    Director::getInstance()->reset();
    if (_entry.release) _entry.release();
    engine::Platform::setQuitHandler({});
    Director::getInstance()->setDrawingEnabled(false);
    engine::GameThread::release();
}

void AndroidGlue::installSurface(int widthPixels, int heightPixels) {
    Director::getInstance()->setOpenGLView(engine::GLView::createWithFrameSize(
        kSurfaceName, engine::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels))));
}

// Queued calls run before the steps, so their effects are part of this frame. The clock is stamped
// before the pacer is asked, because the pacer counts its steps from that clock.
bool AndroidGlue::drawFrame(int64_t frameTimeNanos) {
    engine::GameThread::runQueued();
    Director* director = Director::getInstance();
    const float interval = director->getAnimationInterval();
    _frameClock.setStamp(frameTimeNanos);
    // The pacer takes a whole number of steps a second, so the interval is inverted and rounded: a
    // float 1/60 gives a value very near 60, which `lround` makes exactly 60.
    if (_paceAfresh) {
        // The game may have set its rate while launching; this also owes the frame its step.
        _pacer.setStepsPerSecond(static_cast<int>(std::lround(1.0 / interval)));
        _paceAfresh = false;
    }
    int steps = _pacer.takeSteps();
    // Checked before each step, so a game that ends during a catch-up frame is not stepped again.
    for (int i = 0; i < steps && !director->isEnded(); ++i) director->stepFrame(interval);
    // Drawing does not depend on `steps`: a frame that owes none shows the same draw list again.
    if (_renderer && canDraw()) _renderer->draw(director->getDrawList(), director->getDesignResolution());
    return !director->isEnded();
}

engine::Vec2 AndroidGlue::toDesign(float x, float y) {
    return Director::getInstance()->getDesignResolution().frameToDesign(engine::Vec2(x, y));
}

// Both edges are inclusive and widened by half a pixel. Dividing by the scale turns pixels into
// design units: at a scale of 2 the tolerance is 0.25 units.
bool AndroidGlue::isShown(engine::Vec2 design) {
    const engine::DesignResolution& fit = Director::getInstance()->getDesignResolution();
    const engine::Vec2& origin = fit.getShownRect().origin;
    const engine::Size& size = fit.getShownRect().size;
    float toleranceX = kEdgeTolerancePixels / fit.getScaleX();
    float toleranceY = kEdgeTolerancePixels / fit.getScaleY();
    return design.x >= origin.x - toleranceX && design.x <= origin.x + size.width + toleranceX &&
           design.y >= origin.y - toleranceY && design.y <= origin.y + size.height + toleranceY;
}

// Only the start of a touch is tested against the border. Moves and ends are passed on from
// anywhere, so a touch that began inside can slide onto the border and still finish.
void AndroidGlue::touchDown(int pointerId, float x, float y) {
    engine::Vec2 design = toDesign(x, y);
    if (isShown(design)) _touches.pointerDown(pointerId, design);
}

void AndroidGlue::touchMove(int pointerId, float x, float y) {
    _touches.pointerMoved(pointerId, toDesign(x, y));
}

void AndroidGlue::touchUp(int pointerId, float x, float y) { _touches.pointerUp(pointerId, toDesign(x, y)); }

// Kept apart from `touchUp` so that a gesture the system took away does not count as a release.
void AndroidGlue::touchCancel(int pointerId, float x, float y) {
    _touches.pointerCancelled(pointerId, toDesign(x, y));
}

void AndroidGlue::backPressed() { _touches.pressBack(); }

void AndroidGlue::pause() { _lifecycle.enterBackground(); }

void AndroidGlue::resume() {
    // A resume without an earlier pause, as when the activity first starts, must not restart the
    // pacer or run the foreground callbacks.
    if (!_lifecycle.isInBackground()) return;
    _paceAfresh = true;  // the time away is no game time
    _lifecycle.enterForeground();
}

void AndroidGlue::surfaceCreated() {
    // A context the renderer knew is gone: the platform made a new one in its place.
    if (_hasContext && _renderer) _renderer->contextLost();
    // Recorded even without a renderer, so that one installed later is told of the context at once
    // by `setRenderer`.
    _hasContext = true;
    if (_renderer) _renderer->contextCreated();
}

// The size is checked before anything changes, so a refused call leaves the old view and the
// drawing state as they were.
bool AndroidGlue::surfaceChanged(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "surface size %dx%d ignored: not positive",
                           widthPixels, heightPixels);
        return false;
    }
    _hasSurface = true;
    const engine::Size& frame = Director::getInstance()->getFrameSize();
    // The view is replaced only when the size differs. A window that returns at 1080x1920 keeps
    // its view, while a turn to 1920x1080 installs a new one.
    if (frame.width != static_cast<float>(widthPixels) || frame.height != static_cast<float>(heightPixels))
        installSurface(widthPixels, heightPixels);
    return true;
}

// Touches are cancelled because their up events may not arrive once the window is gone.
void AndroidGlue::surfaceLost() {
    _touches.cancelAll();
    // Only the window's surface went: with the context kept across a pause, the renderer's
    // textures are still valid when the surface comes back (surfaceChanged alone); a context
    // that was lost shows as the next surfaceCreated.
    _hasSurface = false;
}

// The old renderer hears of the loss while it still exists, then the new one is told of the
// context. With no context yet, the new one waits for `surfaceCreated`.
void AndroidGlue::setRenderer(std::unique_ptr<SurfaceRenderer> renderer) {
    if (_renderer && _hasContext) _renderer->contextLost();
    _renderer = std::move(renderer);
    if (_renderer && _hasContext) _renderer->contextCreated();
}

std::string AndroidGlue::runningSceneName() const {
    const engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return "";
    // An exact type match: a class derived from Scene reports its own name, and only a plain Scene
    // that has children is looked into.
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty()) {
        const engine::Node& first = *scene->getChildren().front();  // typeid of a plain reference
        return demangled(typeid(first));
    }
    return demangled(typeid(*scene));
}

}  // namespace android_glue

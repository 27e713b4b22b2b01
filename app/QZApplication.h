// QZApplication: the game's application object, driven by the engine at launch, when the app
// goes to the background and when it returns.
//
// Rules:
// - One object per process, made by the native entry point (NativeEntry.h) and never replaced.
// - The launch time (clock seconds at construction) is never updated; the end-of-session
//   event reports the seconds from it to the moment the app goes to the background.
// - Launch, background and foreground each run a fixed sequence of steps, numbered where
//   they are written. The session-start event goes out before any scene exists; a drawing
//   surface the platform already installed is reused.
// - The lifecycle never tracks which screen shows: it reads the registry's showing flags and
//   the stored "gameFromGamePlay" / "watchingAdForRevive", which the scenes keep.
// - The shared random source is seeded from the clock at construction; a caller that wants a
//   repeatable session (the headless driver) seeds it again before launching.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/app/Application.h"
#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}

class QZApplication : public engine::Application {
public:
    // The resolution table, in design points.
    static constexpr engine::Size kDesignResolution{768.0f, 1212.0f};  // every scene's space
    static constexpr engine::Size kSmallResolution{320.0f, 480.0f};    // frames at most 480 high
    static constexpr engine::Size kMediumResolution{768.0f, 1212.0f};  // frames above 480 high
    // The name of the drawing surface the game creates when the platform made none.
    static constexpr const char* kSurfaceName = "Brontail";
    // The one asset folder searched (the engine still falls back to the root).
    static constexpr const char* kAssetFolder = "IPAD";

    QZApplication();
    ~QZApplication() override;

    // Red, green, blue, alpha 8 bits; depth 24; stencil 8.
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Sends "Game_Start_sesion".
    virtual void passingTDEventOnGameResume();
    // Sends "Game_End_Session" with the session's length and the page the player left from.
    virtual void passingTDEventOnGamePause();

    // Clock seconds when this object was made.
    int32_t getLaunchTime() const { return _launchTime; }
    // Resource pixels per design point for a frame `frameHeight` pixels high: the smaller of
    // the two ratios source / design, the source being the small or the medium resolution.
    static float contentScaleForFrameHeight(float frameHeight);

protected:
    // The scene the launch runs first.
    virtual engine::Scene* createFirstScene();

private:
    void initialiseSocialKit() const;
    void installDrawingSurface() const;
    void configureScreen() const;
    void reportSplashScreenAbandon() const;
    void reapplyMusicSetting() const;
    // Opens the pause popup of the live run, when a run was left for the background.
    void pauseRunAfterReturn() const;

    const int32_t _launchTime;
};

// QZLoadingScreen: the splash picture the launch shows first, replaced by the home scene.
//
// Rules:
// - The two seconds count from the moment the screen is entered (the delay is an action on the
//   layer, held until it runs); then the home scene replaces it without a transition, whatever
//   the network state.
// - From the enter step to the exit step the registry's `isSplashScreenShowing` is set, so
//   going to the background from here is reported as leaving from the splash screen.
// - The first-launch events go out once per installation: "isSplashScreenForFirstTime" is
//   stored false before they are sent, so a launch cut short never sends them twice.
// Main thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class QZLoadingScreen : public engine::Layer {
public:
    static constexpr const char* kSplashPicture = "splashScreen.png";
    static constexpr float kHomeDelay = 2.0f;  // seconds on screen before the home scene

    // A new scene holding a new loading layer as its only child.
    static engine::Scene* createScene();
    // Engine factory (construct, init, autorelease; null on failure).
    static QZLoadingScreen* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The picture at the visible centre and the timed scene change.
    void initialiseUI();
    // Replaces the running scene with a new home scene.
    void replaceSceneAfterDelay();

private:
    QZLoadingScreen() = default;
    // Once per installation: the splash-open and user-type events.
    void sendFirstLaunchEvents() const;
};

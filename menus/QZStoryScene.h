// QZStoryScene: the comic of five panels in two pages, then back to the settings scene.
//
// Timeline (m = slide 0.3 s, p = pause 1.5 s, h = hold 3.0 s): page one starts when the scene
// is made and hands over to page two at 5.4 s; page two ends 9.2 s later, 14.6 s after the
// start, with the settings scene. Skip (with a tap sound) or any released key (a tap sound
// for Back only) leaves at once. Every exit makes a new settings scene. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class QZStoryScene : public engine::Layer {
public:
    static constexpr int kFirstPanelTag = 210;
    static constexpr int kSecondPanelTag = 211;
    static constexpr const char* kStorySheet = "UI/QZHomeStorySettingUI.plist";

    static engine::Scene* createScene();
    static QZStoryScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Background and Skip.
    void storySceneUI();
    // Page one's timeline (from construction) and page two's (from page one's end).
    void addfirstImages();
    void addSecoundImages();
    // A new settings scene, once.
    void moveToSettingScene();
    // Skip taps; Back taps; any key then leaves.
    void onclickSkip();
    void onKeyReleased(engine::KeyCode key);

    float slideTime() const { return _slideTime; }
    float pauseTime() const { return _pauseTime; }
    float holdTime() const { return _holdTime; }

private:
    QZStoryScene();

    // A panel just beyond the right edge at height `y`, on the layer at z 20.
    engine::Node* addPanelOffRight(const char* frame, float y, engine::Vec2 anchor);

    const float _slideTime;  // every panel move
    const float _pauseTime;  // between two moves of a page
    const float _holdTime;   // a finished page stays
    bool _leaving = false;   // one exit only, whatever asks first
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};

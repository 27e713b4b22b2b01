// MenuFixture: a menu scene test on a fresh engine, a fresh installation and the Java doubles.
//
// Before each test: everything JavaEventsFixture does (every analytics event and bridge call
// is recorded by the Java side), the game's design resolution and asset folder, an empty
// running scene and upgrade levels read from the fresh store. `show` makes a scene the running
// one and enters it; taps go to a node's centre on the screen, so a button answers only when
// it is visible, enabled and on top, as on the device.
#pragma once

#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/app/AppFixture.h"

class MenuFixture : public JavaEventsFixture {
protected:
    void SetUp() override;

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Replaces the running scene with `scene` and steps one frame (it is entered).
    static void show(engine::Scene* scene);
    static void step(int frames = 1);
    static void advance(double seconds);
    // A touch that begins and ends on `node`'s centre, dispatched by one frame.
    static void tapOn(const engine::Node* node);
    static void pressKey(engine::KeyCode key);
    // The running scene's first layer as T (null when it is something else).
    template <class T>
    static T* running() {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        if (auto* itself = dynamic_cast<T*>(static_cast<engine::Node*>(scene))) return itself;
        if (scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // The bridge calls ("Class.method(args)") since the last take, analytics events left out.
    static std::vector<std::string> takeBridgeCalls();
    // How often the tap sound was played so far.
    static int tapSounds();
    // Forces the upgrade manager to re-read the stored counts (a singleton outliving tests).
    static void reloadUpgradeLevels();
};

// One analytics event's name and attribute string, as the Java side received it.
bool hasPair(const SentEvent& event, const std::string& key, const std::string& value);

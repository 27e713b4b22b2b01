// Touch helpers for the menu and widget tests: queue touch phases at design points and step
// one frame so the director dispatches them.
#pragma once

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

class TouchTest : public EngineFixture {
protected:
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
    void press(engine::Vec2 p) {
        dispatcher()->queueTouchBegan(kTouchId, p);
        step();
    }
    void moveTo(engine::Vec2 p) {
        dispatcher()->queueTouchMoved(kTouchId, p);
        step();
    }
    void release(engine::Vec2 p) {
        dispatcher()->queueTouchEnded(kTouchId, p);
        step();
    }

    // A full-screen node below everything that claims every touch it is offered; it counts
    // the touches that were not swallowed above it.
    int addBackstop() {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(kDesignWidth, kDesignHeight));
        scene()->addChild(node, -100);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++backstopTouches;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return backstopTouches;
    }

    static constexpr int kTouchId = 1;
    int backstopTouches = 0;
};

}  // namespace uitest

// The touch and key tracking every backend shares: numbering, limits, lost ups, cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/TouchInput.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::KeyCode;
using engine::TouchInput;
using engine::Vec2;

// Drives a TouchInput directly and records what the game's listeners hear as text, such as "moved
// 1 at 11". Input is queued until step(), so a test makes its calls, steps once and compares the
// whole list, which checks order as well as content.
class TouchInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* layer = engine::Layer::create();
        scene()->addChild(layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so the listener goes on to hear its moves and its end.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return hear("began", t), true; };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { hear("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { hear("ended", t); };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { hear("cancelled", t); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) { heard.push_back("pressed " + keyName(k)); };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) {
            heard.push_back("released " + keyName(k));
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    }
    // Only x is recorded, cut to an int, so the tests tell places apart by whole x values.
    void hear(const char* what, engine::Touch* t) {
        heard.push_back(std::string(what) + " " + std::to_string(t->getId()) + " at " +
                        std::to_string(static_cast<int>(t->getLocation().x)));
    }
    static std::string keyName(KeyCode key) { return key == KeyCode::Back ? "back" : "other"; }

    TouchInput input{engine::Director::getInstance()->getEventDispatcher()};
    std::vector<std::string> heard;
};

TEST_F(TouchInputTest, PointersBecomeTouchesNumberedFromOneWithTheLowestFreeNumber) {
    // Pointer ids are the backend's own and may be large or negative; the game sees only the small
    // touch numbers given out here.
    input.pointerDown(900, Vec2(10, 0));
    input.pointerDown(-3, Vec2(20, 0));
    input.pointerMoved(900, Vec2(11, 0));
    input.pointerUp(900, Vec2(12, 0));
    input.pointerDown(42, Vec2(30, 0));     // the first number is free again
    input.pointerDown(43, Vec2(40, 0), 0);  // a backend's fixed number (the desktop's mouse)
    input.pointerCancelled(-3, Vec2(21, 0));
    step();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"began 1 at 10", "began 2 at 20", "moved 1 at 11", "ended 1 at 12",
                                        "began 1 at 30", "began 0 at 40", "cancelled 2 at 21"}));
    // Four pointers went down, one went up and one was cancelled, which leaves 42 and 43.
    EXPECT_EQ(input.heldCount(), 2u);
    EXPECT_TRUE(input.isHeld(42));
    EXPECT_FALSE(input.isHeld(-3));
}

TEST_F(TouchInputTest, PointersThatAreNotHeldAndPointersBeyondTheLimitAreIgnored) {
    input.pointerMoved(1, Vec2(1, 0));
    input.pointerUp(1, Vec2(1, 0));
    input.pointerCancelled(1, Vec2(1, 0));
    // Pointers count from 0 but touches from 1, so the last accepted pointer, kMaxTouches - 1,
    // gets touch number kMaxTouches. The extra pointer has the id kMaxTouches and gets no touch,
    // so its move and up are dropped as well.
    for (int pointer = 0; pointer < TouchInput::kMaxTouches + 1; ++pointer)
        input.pointerDown(pointer, Vec2(5, 0));
    input.pointerMoved(TouchInput::kMaxTouches, Vec2(6, 0));  // the one beyond the limit
    input.pointerUp(TouchInput::kMaxTouches, Vec2(6, 0));
    step();
    // Fatal on purpose: back() on an empty vector would be undefined.
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(TouchInput::kMaxTouches));
    EXPECT_EQ(heard.back(), "began " + std::to_string(TouchInput::kMaxTouches) + " at 5");
}

TEST_F(TouchInputTest, APointerDownAgainLostItsUpSoItsTouchIsCancelledFirst) {
    input.pointerDown(5, Vec2(10, 0));
    input.pointerMoved(5, Vec2(15, 0));
    // The old touch is cancelled at 15, its last known place, not at 50 where the new press lands.
    // Its number is free by then, so the new touch is 1 again.
    input.pointerDown(5, Vec2(50, 0));
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 at 10", "moved 1 at 15", "cancelled 1 at 15",
                                               "began 1 at 50"}));
    EXPECT_EQ(input.heldCount(), 1u);
}

TEST_F(TouchInputTest, CancellingAllEndsEveryHeldTouchAtItsLastPlace) {
    input.pointerDown(1, Vec2(10, 0));
    input.pointerDown(2, Vec2(20, 0));
    input.pointerMoved(2, Vec2(25, 0));
    // Pointer 1 never moved, so it is cancelled where it went down, at 10; pointer 2 is cancelled
    // at 25, where it moved to.
    input.cancelAll();
    input.pointerUp(1, Vec2(10, 0));  // already over
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 at 10", "began 2 at 20", "moved 2 at 25",
                                               "cancelled 1 at 10", "cancelled 2 at 25"}));
    EXPECT_EQ(input.heldCount(), 0u);
}

TEST_F(TouchInputTest, KeysGoThroughAndBackIsAWholePress) {
    input.keyDown(KeyCode::Enter);
    input.keyUp(KeyCode::Enter);
    // One call queues both the press and the release, so no keyUp has to follow.
    input.pressBack();
    step();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"pressed other", "released other", "pressed back", "released back"}));
}

TEST_F(TouchInputTest, ListenersHearEachInputAsItIsQueuedAndACancelWithoutAPlaceUsesTheLastOne) {
    std::vector<std::string> queued;
    // These listeners run inside the input calls themselves, which is why queued is already
    // complete before step().
    input.setListeners(
        [&](engine::TouchPhase phase, int id, Vec2 location) {
            // Indexed by the phase's numeric value, so the order here must match the order of
            // TouchPhase.
            const char* names[] = {"began", "moved", "ended", "cancelled"};
            queued.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " at " +
                             std::to_string(static_cast<int>(location.x)));
        },
        [&](KeyCode key, bool pressed) {
            queued.push_back((pressed ? "pressed " : "released ") + keyName(key));
        });
    input.pointerDown(8, Vec2(10, 0));
    input.pointerMoved(8, Vec2(30, 0));
    // No place is given, so the 30 of the last move is reported. The repeat below finds nothing
    // held and adds no entry.
    input.pointerCancelled(8);
    input.pointerCancelled(8);  // no longer held
    input.pressBack();
    EXPECT_EQ(queued, (std::vector<std::string>{"began 1 at 10", "moved 1 at 30", "cancelled 1 at 30",
                                                "pressed back", "released back"}));
    step();
    EXPECT_EQ(heard, queued) << "the game hears the same, a step later";
    // Empty functions detach both listeners: the next back press must not be reported, so the
    // count stays at 5.
    input.setListeners({}, {});
    input.pressBack();
    EXPECT_EQ(queued.size(), 5u);
}

}  // namespace

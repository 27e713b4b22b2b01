/*
 * Feeds hand-built SDL mouse, finger and key events to an InputTranslator and checks what
 * listeners in a scene hear. Translating only queues the input and step() delivers it, so a test
 * translates first, steps, and then reads _heard in order of arrival. Window pixels become design
 * points through the mapping set in SetUp, with y turned round to count up from the bottom. The
 * last test goes through SDL's own queue and the runner instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/InputTranslator.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using desktop::InputTranslator;
using engine::KeyCode;
using engine::Vec2;

// One touch or key event as a listener heard it.
struct Heard {
    std::string what;
    // Stays -1 for key events, which belong to no touch.
    int id = -1;
    Vec2 location;
    KeyCode key = KeyCode::None;
};

// A full-screen layer that claims every touch and hears every key.
class InputTest : public EngineFixture {
protected:
    // The game's 768×1212 design on a 432×683 phone-like window.
    static constexpr engine::Size kWindow{432.0f, 683.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        director()->setFrameSize(kWindow);  // then the design, as a launching game sets it
        // NO_BORDER takes the larger of the scales 432/768 = 0.5625 and 683/1212 = 0.5635, so the
        // height fits exactly and a sliver of the design's width falls outside the window.
        director()->setDesignResolutionSize(768.0f, 1212.0f, engine::ResolutionPolicy::NO_BORDER);
        // Built from the resolution the two setters above produce, so it has to come after both of
        // them.
        _translator.setGeometry(engine::FrameMapping::fromResolution(director()->getDesignResolution()),
                                kWindow);
        auto* layer = engine::Layer::create();
        scene()->addChild(layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            _heard.push_back({"began", t->getId(), t->getLocation()});
            // True claims the touch; the tests count on it to hear the move, end or cancel that
            // follows.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            _heard.push_back({"moved", t->getId(), t->getLocation()});
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            _heard.push_back({"ended", t->getId(), t->getLocation()});
        };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            _heard.push_back({"cancelled", t->getId(), t->getLocation()});
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) { _heard.push_back({"pressed", -1, {}, k}); };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) {
            _heard.push_back({"released", -1, {}, k});
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    }

    // A which of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL makes up
    // from touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The mask of held buttons is not filled in, so the drag test passes only if the translator
    // remembers the press from the button event itself.
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels like the mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // SDL sets repeat to non-zero on the key-downs it generates while a key stays held.
    static SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }
    // Where the window pixel (x, y) is in the design.
    Vec2 designAt(float x, float y) const {
        // This is the engine's own mapping, so a test using it checks which window point was sent
        // on. The click test works its numbers out by hand and so checks the mapping too.
        return director()->getDesignResolution().frameToDesign(Vec2(x, y));
    }

    // The dispatcher is fetched while the fixture is being constructed, before SetUp runs. It has
    // to be the same one that SetUp adds the listeners to, or nothing would be heard.
    InputTranslator _translator{engine::Director::getInstance()->getEventDispatcher()};
    std::vector<Heard> _heard;
};

TEST_F(InputTest, AMouseClickIsATouchThatBeginsAndEndsAtTheDesignPoint) {
    _translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 216, 100));
    _translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 216, 100));
    EXPECT_TRUE(_heard.empty()) << "input waits for the next frame step";
    step();

    ASSERT_EQ(_heard.size(), 2u);
    EXPECT_EQ(_heard[0].what, "began");
    EXPECT_EQ(_heard[1].what, "ended");
    EXPECT_EQ(_heard[0].id, InputTranslator::kMouseTouchId);
    // Window centre column is design x 384; 100 px below the top is above the design's middle.
    EXPECT_NEAR(_heard[0].location.x, 384.0f, 0.01f);
    // 1212 / 683 is about 1.7745 design units a pixel, so 100 px down is about 177.5 units below
    // the top, at y 1034.5.
    EXPECT_NEAR(_heard[0].location.y, 1212.0f - 100.0f * 1212.0f / 683.0f, 0.01f);
    EXPECT_TRUE(_heard[1].location.fuzzyEquals(_heard[0].location, 0.01f));
}

TEST_F(InputTest, DraggingWithTheButtonHeldMovesTheTouchAndPlainMotionDoesNothing) {
    _translator.translate(mouseMotion(10, 10));
    _translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 600));
    _translator.translate(mouseMotion(120, 500));
    _translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 140, 400));
    _translator.translate(mouseMotion(150, 300));
    step();

    // Of five events three are heard: the motion before the press and the one after the release
    // have no held touch to move. The end carries the release point, not that of the last move.
    ASSERT_EQ(_heard.size(), 3u);
    EXPECT_EQ(_heard[1].what, "moved");
    EXPECT_TRUE(_heard[1].location.fuzzyEquals(designAt(120, 500), 0.01f));
    EXPECT_EQ(_heard[2].what, "ended");
    EXPECT_TRUE(_heard[2].location.fuzzyEquals(designAt(140, 400), 0.01f));
}

TEST_F(InputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    // False tells the caller that the event was not taken as input.
    EXPECT_FALSE(_translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(
        _translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    _translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 50, 50));  // no press of ours: nothing ends
    step();
    EXPECT_TRUE(_heard.empty());
}

TEST_F(InputTest, FingersAreTouchesOfTheirOwnNumberedFromOne) {
    _translator.translate(finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f));
    _translator.translate(finger(SDL_FINGERDOWN, 902, 0.25f, 0.75f));
    _translator.translate(finger(SDL_FINGERUP, 901, 0.5f, 0.5f));
    _translator.translate(finger(SDL_FINGERDOWN, 903, 0.1f, 0.1f));  // takes the freed number 1
    _translator.translate(finger(SDL_FINGERMOTION, 902, 0.3f, 0.75f));
    step();

    // SDL's ids 901, 902 and 903 become 1, 2 and 1: the lowest number is free again once 901 is
    // lifted, while 902 keeps its 2 throughout and moves under it.
    ASSERT_EQ(_heard.size(), 5u);
    EXPECT_EQ(_heard[0].id, 1);
    EXPECT_TRUE(_heard[0].location.fuzzyEquals({384.0f, 606.0f}, 0.01f));
    EXPECT_EQ(_heard[1].id, 2);
    // The fractions scale to window pixels first: 0.25 of 432 is 108 and 0.75 of 683 is 512.25.
    EXPECT_TRUE(_heard[1].location.fuzzyEquals(designAt(0.25f * 432, 0.75f * 683), 0.01f));
    EXPECT_EQ(_heard[2].what, "ended");
    EXPECT_EQ(_heard[2].id, 1);
    EXPECT_EQ(_heard[3].id, 1);
    EXPECT_EQ(_heard[4].what, "moved");
    EXPECT_EQ(_heard[4].id, 2);
}

TEST_F(InputTest, CancellingEndsEveryHeldTouchAsCancelled) {
    _translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    _translator.translate(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    _translator.cancelTouches();
    _translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));  // already over
    step();

    // Two begins, then two cancels, whose order is left open. The late button-up adds no fifth
    // entry because cancelling has already dropped the held mouse touch.
    ASSERT_EQ(_heard.size(), 4u);
    EXPECT_EQ(_heard[2].what, "cancelled");
    EXPECT_EQ(_heard[3].what, "cancelled");
}

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode engine;
};

TEST_F(InputTest, KeysArePressedAndReleasedWithEscapeAndBackspaceAsBack) {
    // Three SDL keys share Back, and SDLK_a shows that a key with no code of its own is still
    // reported, as Other.
    const KeyCase cases[] = {{SDLK_ESCAPE, KeyCode::Back},  {SDLK_BACKSPACE, KeyCode::Back},
                             {SDLK_AC_BACK, KeyCode::Back}, {SDLK_RETURN, KeyCode::Enter},
                             {SDLK_SPACE, KeyCode::Space},  {SDLK_LEFT, KeyCode::Left},
                             {SDLK_RIGHT, KeyCode::Right},  {SDLK_UP, KeyCode::Up},
                             {SDLK_DOWN, KeyCode::Down},    {SDLK_a, KeyCode::Other}};
    for (const KeyCase& c : cases) {
        // Cleared for each case so that the count of 2 below covers one key only: three events go
        // in and the repeated key-down is swallowed.
        _heard.clear();
        _translator.translate(key(SDL_KEYDOWN, c.sdl));
        _translator.translate(key(SDL_KEYDOWN, c.sdl, 1));  // auto-repeat: not another press
        _translator.translate(key(SDL_KEYUP, c.sdl));
        step();
        ASSERT_EQ(_heard.size(), 2u) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(_heard[0].what, "pressed");
        EXPECT_EQ(_heard[0].key, c.engine) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(_heard[1].what, "released");
        EXPECT_EQ(_heard[1].key, c.engine) << SDL_GetKeyName(c.sdl);
    }
}

// Through the real path: events posted to SDL's queue, pumped by the runner, stepped.
class RunnerInputTest : public desktoptest::WindowFixture {};

TEST_F(RunnerInputTest, AClickPostedToSdlReachesTheSceneAtTheDesignPoint) {
    std::vector<Vec2> began;
    auto* layer = engine::Layer::create();
    scene()->addChild(layer);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    drawFrame();  // the runner fits its mapping to the fixture's design

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 25;
    down.button.y = 40;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    // Pumping takes the click off SDL's queue and hands it to the translator; the frame drawn next
    // steps the engine and delivers it to the listener. Without that second frame, began would
    // still be empty.
    _runner->pumpEvents();
    drawFrame();

    ASSERT_EQ(began.size(), 1u);
    EXPECT_TRUE(began[0].fuzzyEquals({50.0f, 240.0f}, 0.01f)) << began[0].x << "," << began[0].y;
}

}  // namespace

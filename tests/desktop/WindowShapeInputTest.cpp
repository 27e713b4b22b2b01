// Touches through the fit of the game's 768×1212 design on windows of many shapes: cropped on
// phone-shaped windows, letterboxed on the others, with the same transform as the drawing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "desktop/InputTranslator.h"
#include "engine/input/EventDispatcher.h"
#include "tests/support/EngineFixture.h"

namespace {

using desktop::InputTranslator;
using desktop::TouchPhase;
using engine::FrameMapping;
using engine::Size;
using engine::Vec2;

struct Queued {
    TouchPhase phase;
    Vec2 location;
};

class QueueListener : public desktop::SessionObserver {
public:
    void touchQueued(TouchPhase phase, int /*id*/, Vec2 location) override {
        queued.push_back({phase, location});
    }
    std::vector<Queued> queued;
};

class WindowShapeInputTest : public EngineFixture {
protected:
    // A game launched in `window`: the frame first, then its design resolution.
    void fitTo(Size window) {
        director()->setFrameSize(window);
        director()->setDesignResolutionSize(768.0f, 1212.0f, engine::ResolutionPolicy::NO_BORDER);
        _mapping = engine::FrameMapping::fromResolution(director()->getDesignResolution());
        _translator.setGeometry(_mapping, window);
        _translator.setObserver(&_listener);
    }
    void click(float x, float y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
            _translator.translate(e);
        }
    }

    engine::FrameMapping _mapping;
    QueueListener _listener;
    InputTranslator _translator{engine::Director::getInstance()->getEventDispatcher()};
};

TEST_F(WindowShapeInputTest, ClicksLandOnTheDesignPointDrawnUnderThemOnEveryWindowShape) {
    struct Case {
        const char* what;
        Size window;
        bool letterboxed;
        float shownLeft;  // pixels: where the design's shown part starts across the window
        float shownWidth;
    };
    const Case cases[] = {
        {"the default phone-like window", {432, 683}, false, 0, 432},
        {"a tall phone", {540, 1170}, false, 0, 540},
        {"a tablet's shape", {600, 800}, false, 0, 600},
        {"a landscape window", {900, 600}, true, 259.9f, 380.2f},
        {"a square window", {683, 683}, true, 125.1f, 432.8f},
        {"a full-HD screen", {1920, 1080}, true, 617.8f, 684.4f},
        {"a window barely wider than tall", {684, 683}, true, 125.6f, 432.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fitTo(c.window);
        EXPECT_EQ(director()->getDesignResolution().isLetterboxed(), c.letterboxed);
        EXPECT_NEAR(_mapping.getShownPixels().getMinX(), c.shownLeft, 0.1);
        EXPECT_NEAR(_mapping.getShownPixels().size.width, c.shownWidth, 0.1);
        EXPECT_NEAR(_mapping.getShownPixels().size.height, c.window.height, 0.1) << "the whole height shows";
        if (c.letterboxed) {
            // The whole design area shows: its corners land inside the window.
            for (Vec2 corner : {Vec2(0, 0), Vec2(768, 1212)}) {
                Vec2 pixel = _mapping.designToPixel(corner);
                EXPECT_GE(pixel.x, -0.01f);
                EXPECT_LE(pixel.x, c.window.width + 0.01f);
                EXPECT_GE(pixel.y, -0.01f);
                EXPECT_LE(pixel.y, c.window.height + 0.01f);
            }
        }
        // Points of the game's own layout, clicked where they are drawn, come back as themselves.
        for (Vec2 design : {Vec2(384, 300), Vec2(384, 606), Vec2(100, 1100), Vec2(700, 80)}) {
            if (!director()->getDesignResolution().isLetterboxed() &&
                !engine::Rect(director()->getVisibleOrigin(), director()->getVisibleSize())
                     .containsPoint(design))
                continue;  // cropped away on this window
            _listener.queued.clear();
            Vec2 pixel = _mapping.designToPixel(design);
            click(pixel.x, pixel.y);
            ASSERT_EQ(_listener.queued.size(), 2u) << design.x << "," << design.y;
            EXPECT_EQ(_listener.queued[0].phase, TouchPhase::Began);
            float pointsPerPixel = 1.0f / _mapping.getPixelsPerPointX();  // the click's whole-pixel rounding
            EXPECT_NEAR(_listener.queued[0].location.x, design.x, pointsPerPixel);
            EXPECT_NEAR(_listener.queued[0].location.y, design.y, pointsPerPixel);
        }
    }
}

TEST_F(WindowShapeInputTest, AClickOnALetterboxBorderBeginsNoTouchButAHeldTouchMayEndThere) {
    fitTo({900, 600});
    click(100, 300);  // the left border
    click(800, 300);  // the right border
    EXPECT_TRUE(_listener.queued.empty());

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 450;
    down.button.y = 300;
    _translator.translate(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.x = 850;  // dragged off the game onto the border
    _translator.translate(up);
    ASSERT_EQ(_listener.queued.size(), 2u);
    EXPECT_EQ(_listener.queued[1].phase, TouchPhase::Ended);
    EXPECT_GT(_listener.queued[1].location.x, 768.0f) << "beyond the design's right edge";

    fitTo({432, 683});
    _listener.queued.clear();
    click(0, 0);  // a phone-shaped window has no border: its corner pixel is the game's
    click(431, 682);
    EXPECT_EQ(_listener.queued.size(), 4u);
}

}  // namespace

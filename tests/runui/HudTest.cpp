// The HUD: what the UI manager builds on the run scene, where it settles, and its buttons.
// Positions are design points of the 768 x 1212 screen with the shipped frame sizes
// (score panel 280 x 90, heart panel 200 x 70, multiplier panel 100 x 100, shield panel
// 220 x 80, pause button 56 x 56, clouds 260 x 90 and 220 x 80).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/content/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "tests/run/RunSceneFixture.h"

namespace {

// The child of `parent` showing the cached frame `frameName`, or null.
engine::Sprite* spriteWithFrame(const engine::Node* parent, const char* frameName) {
    // The sprites are matched by frame pointer, so the lookup has to give the same cached object
    // the sprite was built with. The null check on the frame below keeps a sprite without a frame
    // from matching a name that is not cached.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    for (engine::Node* child : parent->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite && frame && sprite->getSpriteFrame() == frame)
            return sprite;
    return nullptr;
}

// Gives the first direct child of type T in child order, or null; grandchildren are not searched.
template <class T>
T* childOfType(const engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

class HudTest : public RunSceneFixture {
protected:
    // Starts a run and lets the panels that drop in settle (their slide lasts 1 s).
    void startRunAndSettle() {
        // Right after the start the panels are still off screen. Tests of resting places or taps
        // need the wait that follows.
        startRun();
        advance(1.5);
    }
    static engine::Node* runScene() { return QZGameScene::current(); }
};

// One HUD node once settled: where it hangs, its z-order, position and anchor.
struct PlacedCase {
    const char* name;
    // A function instead of a pointer, because the table is built before a run exists; the test
    // calls it once the run has started.
    std::function<engine::Node*()> node;
    std::function<engine::Node*()> parent;
    int zOrder;
    // In the parent's coordinates, so a label's position is measured inside its panel and not on
    // the screen.
    engine::Vec2 position;
    engine::Vec2 anchor;
    // The node's own flag, whatever its parent's is: the shield icon is expected visible although
    // its panel is hidden.
    bool visible;
};

// Prints the case's name in failure messages in place of the struct's raw bytes.
void PrintTo(const PlacedCase& c, std::ostream* os) { *os << c.name; }

engine::Node* runLayer() { return QZGameScene::current(); }
// Reads the manager of the current run at the time of the call, so it must not be called before
// startRun().
QZUIManager* hud() { return QZGameManager::current()->uiManager; }
// The panel is reached through its label, which is its direct child.
engine::Node* heartPanel() { return hud()->heartCountLabel->getParent(); }

// Most positions are fractions of the screen or of the parent panel. The score panel hangs at a
// quarter of 768, which is 192, with its top edge 10 below 1212; the heart label sits at half of
// 200 and 0.43 of 70, which is 100 and 30.1. The shield and multiplier panels are still parked
// above the screen at 1500 and 1412, since no power-up has been collected, and of the two the
// shield panel alone is also hidden.
const PlacedCase kPlaced[] = {
    {"Sky", [] { return spriteWithFrame(runLayer(), "skyBG.png"); }, runLayer, 0, {0, 0}, {0, 0}, true},
    {"ScorePanel", [] { return hud()->scoreColumn; }, runLayer, 10, {192, 1202}, {0.5f, 1}, true},
    {"ScoreLabel",
     [] { return hud()->scoreLabel; },
     [] { return hud()->scoreColumn; },
     0,
     {155, 38.7f},
     {0.5f, 0.5f},
     true},
    {"HeartPanel", heartPanel, [] { return hud()->scoreColumn; }, 10, {112, -9}, {0.5f, 1}, true},
    {"HeartLabel", [] { return hud()->heartCountLabel; }, heartPanel, 0, {100, 30.1f}, {0.5f, 0.5f}, true},
    {"PauseButton",
     [] { return hud()->pauseButton; },
     [] { return hud()->pauseButton->getParent(); },
     0,
     {737.28f, 36.36f},
     {1, 0},
     true},
    {"ShieldPanel", [] { return hud()->shieldMeterColumn; }, runLayer, 100, {384, 1500}, {0.5f, 0.5f}, false},
    {"ShieldIcon",
     [] { return hud()->shieldIcon; },
     [] { return hud()->shieldMeterColumn; },
     100,
     {33, 31.2f},
     {0.5f, 0.5f},
     true},
    {"ShieldBar",
     [] { return hud()->shieldMeterSlider; },
     [] { return hud()->shieldMeterColumn; },
     3,
     {143, 41.6f},
     {0.5f, 0.5f},
     true},
    {"MultiplierPanel",
     [] { return hud()->multiplierColumn; },
     runLayer,
     100,
     {382, 1412},
     {0.5f, 0.5f},
     true},
    {"MultiplierLabel",
     [] { return hud()->multiplierLabel; },
     [] { return hud()->multiplierColumn; },
     101,
     {50, 50},
     {0.5f, 0.5f},
     true},
    {"MultiplierRing",
     [] { return spriteWithFrame(hud()->multiplierColumn, "multiplierColmHvr0.png"); },
     [] { return hud()->multiplierColumn; },
     50,
     {50, 50},
     {0.5f, 0.5f},
     true},
    {"MultiplierTimer",
     [] { return hud()->multiplierTimer; },
     [] { return hud()->multiplierColumn; },
     100,
     {50, 50},
     {0.5f, 0.5f},
     true},
};

class HudPlacementTest : public HudTest, public testing::WithParamInterface<PlacedCase> {};

TEST_P(HudPlacementTest, SettlesWhereItBelongs) {
    const PlacedCase& c = GetParam();
    startRunAndSettle();
    // The node is looked up after the run has settled, as the case's functions go through the live
    // manager.
    engine::Node* node = c.node();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), c.parent());
    EXPECT_EQ(node->getLocalZOrder(), c.zOrder);
    // The expected values are rounded decimals and the actual ones come from float arithmetic, so
    // a hundredth of a point is allowed.
    EXPECT_NEAR(node->getPositionX(), c.position.x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), c.position.y, 0.01f);
    EXPECT_EQ(node->getAnchorPoint(), c.anchor);
    EXPECT_EQ(node->isVisible(), c.visible);
}

// GoogleTest builds the test names from these strings, so they must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Nodes, HudPlacementTest, testing::ValuesIn(kPlaced),
                         [](const testing::TestParamInfo<PlacedCase>& info) { return info.param.name; });

// No time is advanced after the start, so these are the starting points of the slides. The heart
// panel's 1500 is measured inside the score panel, where it later settles at -9.
TEST_F(HudTest, PanelsDropInFromOffScreen) {
    startRun();
    EXPECT_FLOAT_EQ(ui()->scoreColumn->getPositionY(), 1500.0f);
    EXPECT_FLOAT_EQ(heartPanel()->getPositionY(), 1500.0f);
    EXPECT_FLOAT_EQ(ui()->pauseButton->getPositionY(), -200.0f);
}

TEST_F(HudTest, LabelsHaveTheirFontsColoursAndOutlines) {
    startRun();
    struct LabelCase {
        engine::Label* label;
        const char* text;
        float size;
        engine::Color4B colour, outline;
        int outlineWidth;
    };
    const LabelCase labels[] = {
        {ui()->scoreLabel, "0", 40, {253, 222, 46, 255}, {154, 62, 29, 200}, 2},
        {ui()->heartCountLabel, "0", 35, {255, 68, 60, 255}, {184, 0, 0, 200}, 1},
        {ui()->multiplierLabel, "", 30, {34, 192, 255, 255}, {154, 62, 29, 200}, 4},
    };
    for (const LabelCase& c : labels) {
        // The three font sizes differ, so the size is enough to tell which label failed.
        SCOPED_TRACE(c.size);
        EXPECT_EQ(c.label->getString(), c.text);
        EXPECT_EQ(c.label->getFontFile(), "fonts/BebasNeue.otf");
        EXPECT_FALSE(c.label->getFontPath().empty()) << "the font ships";
        EXPECT_FLOAT_EQ(c.label->getFontSize(), c.size);
        EXPECT_EQ(c.label->getTextColor(), c.colour);
        EXPECT_EQ(c.label->getOutlineColor(), c.outline);
        EXPECT_EQ(c.label->getOutlineSize(), c.outlineWidth);
    }
}

TEST_F(HudTest, ThePauseButtonIsABigPressableButtonOpeningThePausePopup) {
    startRunAndSettle();
    engine::MenuItemSprite* button = ui()->pauseButton;
    EXPECT_FLOAT_EQ(button->getScale(), 1.5f);
    EXPECT_TRUE(button->isPressEffectEnabled());
    auto* menu = dynamic_cast<engine::Menu*>(button->getParent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), runScene());
    EXPECT_EQ(menu->getLocalZOrder(), 12);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
    // The 56-point button at scale 1.5 hangs by its lower right corner at (737.28, 36.36), so it
    // covers x from 653.28 and y up to 120.36. Before settling it is still below the screen and
    // the tap would miss it.
    tap({700, 80});  // inside the 84 x 84 button at the lower right
    EXPECT_TRUE(ui()->isPausePopupOpen);
    // Opening the popup also disables the button, so it cannot be pressed again behind it.
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(HudTest, TheMetersStartEmptyAndTheShieldBarIsADisplayOnly) {
    startRun();
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 0.0f);
    EXPECT_TRUE(ui()->multiplierTimer->isReverseDirection());
    EXPECT_EQ(ui()->multiplierTimer->getType(), engine::ProgressTimer::Type::RADIAL);
    EXPECT_FALSE(ui()->shieldMeterSlider->isTouchEnabled());
    // The glow is found by type, as the first skeleton among the multiplier column's children.
    auto* glow = childOfType<engine::SkeletonAnimation>(ui()->multiplierColumn);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getCurrentAnimationName(0), "animation");
    EXPECT_EQ(glow->getLocalZOrder(), 2);
    EXPECT_EQ(glow->getPosition(), engine::Vec2(50, 5));
}

TEST_F(HudTest, TheCloudsDriftAcrossAndBack) {
    startRun();
    engine::Sprite* cloudA = spriteWithFrame(runScene(), "Cloud4.png");
    engine::Sprite* cloudB = spriteWithFrame(runScene(), "Cloud5.png");
    ASSERT_NE(cloudA, nullptr);
    ASSERT_NE(cloudB, nullptr);
    EXPECT_EQ(cloudA->getPosition(), engine::Vec2(0, 1022));
    EXPECT_EQ(cloudA->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(cloudB->getPosition(), engine::Vec2(768, 942));
    EXPECT_EQ(cloudB->getAnchorPoint(), engine::Vec2(1, 0));
    // Cloud A covers 500 points in 50 s from the left edge, while cloud B moves 768 - 284 = 484
    // points the other way.
    advance(50.0);
    EXPECT_NEAR(cloudA->getPositionX(), 500.0f, 1.0f);
    EXPECT_NEAR(cloudB->getPositionX(), 284.0f, 1.0f);
    advance(100.0);
    // At 10 points a second without a turn it would be at 1500 by now; 400 shows that it has
    // reversed. The height check below shows that the drift is purely horizontal.
    EXPECT_NEAR(cloudA->getPositionX(), 400.0f, 1.0f) << "on its way back";
    EXPECT_FLOAT_EQ(cloudA->getPositionY(), 1022.0f);
}

TEST_F(HudTest, TheBirdCrossesEveryTwentySecondsWithARandomFlight) {
    startRun();
    auto* bird = childOfType<engine::SkeletonAnimation>(runScene());
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->getCurrentAnimationName(0), "5");
    EXPECT_EQ(bird->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(bird->getPositionX(), 0.0f);
    EXPECT_NEAR(bird->getPositionY(), 969.6f, 0.01f);
    // Ten seconds is the middle of a 20 s crossing. The 20 s steps in the loop then land in the
    // middle of later crossings, well away from the moment the flight changes.
    advance(10.0);
    EXPECT_NEAR(bird->getPositionX(), 500.0f, 1.0f);
    std::set<std::string> flights;
    for (int crossing = 0; crossing < 30; ++crossing) {
        advance(20.0);
        flights.insert(bird->getCurrentAnimationName(0));
        EXPECT_NEAR(bird->getPositionY(), 969.6f, 0.01f);
    }
    // The set must match exactly, so a missing flight fails as well as an unexpected one. If the
    // three are equally likely, 30 draws miss one of them about once in 64,000 runs.
    EXPECT_EQ(flights, (std::set<std::string>{"2", "3", "5"}));
}

}  // namespace

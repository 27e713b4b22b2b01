// The short notices over the run: the power-up tracker column, the text pop-ups, the selfie
// snapshot and flash, and the sliding obstacle's warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/SkeletonAnimation.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "tests/run/RunSceneFixture.h"
#include "tests/runui/NoticeQueries.h"
#include "world/QKObstacleManager.h"

namespace {

// Each test starts inside a live run with collisions stopped, so that a hero nobody steers does
// not run into an obstacle while time is advanced.
class NoticesTest : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        startRun();
        stopCollisions();
    }
    static engine::Vec2 origin() { return engine::Director::getInstance()->getVisibleOrigin(); }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
    // Looked up anew on each call through the current scene, so no pointer outlives a run.
    static QZCharacterSprite* hero() { return QZGameScene::current()->characterManager->character; }
    static engine::Sprite* column() { return ui()->trackerColumn; }
    // The waiting height is one full column height above the top edge. For a column 100 high on a
    // screen from 0 to 1212 that is 1312, and the shown height below is 1212 - 70 = 1142.
    static float parkedY() { return origin().y + visible().height + column()->getContentSize().height; }
    static float shownY() { return origin().y + visible().height - 0.7f * column()->getContentSize().height; }
};

// ---------------------------------------------------------------------------------------------
// Tracker column

TEST_F(NoticesTest, TheTrackerColumnWaitsAboveTheTopRightCornerWithItsIconAndCountPulsing) {
    const engine::Size size = column()->getContentSize();
    EXPECT_EQ(column()->getParent(), QZGameScene::current());
    EXPECT_EQ(column()->getLocalZOrder(), 10);
    EXPECT_EQ(column()->getPosition(),
              engine::Vec2(origin().x + visible().width - 0.55f * size.width, parkedY()));
    EXPECT_EQ(ui()->trackerIcon->getParent(), column());
    EXPECT_EQ(ui()->trackerIcon->getPosition(), engine::Vec2(0.3f * size.width, 0.5f * size.height));
    EXPECT_TRUE(notices::showsFrame(ui()->trackerIcon, QKObstacleManager::kMonkeyTrackerIcon));
    EXPECT_EQ(ui()->trackerLabel->getParent(), column());
    EXPECT_EQ(ui()->trackerLabel->getString(), "1/3");
    // The count is placed relative to the icon's own x and width, so a change to the icon moves it
    // too.
    EXPECT_EQ(
        ui()->trackerLabel->getPosition(),
        engine::Vec2(ui()->trackerIcon->getPositionX() + 0.9f * ui()->trackerIcon->getContentSize().width,
                     0.45f * size.height));
    // One pulse takes 1 s, half up to 1.1 and half back to 1.0. A pass of the loop lasts exactly
    // one pulse, so the next node is again at the start of its own. The casts give the braced list
    // a single element type.
    for (engine::Node* node :
         {static_cast<engine::Node*>(column()), static_cast<engine::Node*>(ui()->trackerIcon),
          static_cast<engine::Node*>(ui()->trackerLabel)}) {
        advance(0.5);
        EXPECT_NEAR(node->getScale(), 1.1f, 0.01f);
        advance(0.5);
        EXPECT_NEAR(node->getScale(), 1.0f, 0.01f);
    }
}

// Showing ends the column's own pulse (not its icon's) and slides it in from above the screen.
TEST_F(NoticesTest, TheTrackerColumnSlidesInFromAboveAndBackOut) {
    ui()->showRepeatIconColom();
    // The column is put back at its waiting height at once; the slide starts from there.
    EXPECT_FLOAT_EQ(column()->getPositionY(), parkedY());
    // The scale at which the pulse was cut off, which need not be 1.0.
    const float frozenScale = column()->getScale();
    advance(1.0);
    EXPECT_FLOAT_EQ(column()->getPositionY(), shownY());
    // The slide's 1 s is also one full pulse, after which a running pulse would be back at the
    // same scale. The extra quarter second would expose it halfway up.
    advance(0.25);
    EXPECT_FLOAT_EQ(column()->getScale(), frozenScale);
    EXPECT_NE(ui()->trackerIcon->getNumberOfRunningActions(), 0u);

    // The column is in its shown place at this point, so the jump back up proves that the slide
    // restarts and does not carry on from where it is.
    ui()->showRepeatIconColom();  // a second show starts from above again
    EXPECT_FLOAT_EQ(column()->getPositionY(), parkedY());
    advance(1.0);
    EXPECT_FLOAT_EQ(column()->getPositionY(), shownY());

    ui()->hideRepeatIconColom();
    advance(1.0);
    EXPECT_FLOAT_EQ(column()->getPositionY(), parkedY());
}

// ---------------------------------------------------------------------------------------------
// Text pop-ups

struct TextCase {
    // The number passed to addTextToGameScene() to choose the text.
    int index;
    const char* frame;
    // Whether showing the text raises the hero to z-order 11.
    bool liftsTheHero;
};

const TextCase kTexts[] = {{1, "GoodJobTxt.png", false}, {2, "GetUpTxt.png", true}, {3, "RiseTxt.png", true}};

TEST_F(NoticesTest, EachTextPopUpShowsForNineTenthsOfASecondAboveTheMiddle) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.frame);
        // Texts 2 and 3 leave the hero at 11, so the order is reset to 8 before each case.
        // Otherwise a case could pass on the order left by the one before.
        hero()->setLocalZOrder(8);
        ui()->addTextToGameScene(c.index);
        std::vector<engine::Sprite*> shown = notices::sceneSpritesShowing(c.frame);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getLocalZOrder(), 0);
        EXPECT_EQ(shown[0]->getPosition(),
                  engine::Vec2(origin().x + visible().width / 2, origin().y + 0.7f * visible().height));
        EXPECT_EQ(hero()->getLocalZOrder(), c.liftsTheHero ? 11 : 8);
        // The checks at 0.85 s and 0.95 s lie on either side of the 0.9 s the text lasts.
        advance(0.85);
        EXPECT_EQ(notices::sceneSpritesShowing(c.frame).size(), 1u);
        advance(0.1);
        EXPECT_TRUE(notices::sceneSpritesShowing(c.frame).empty());
        // The follower lives from about 1.2 s to 2.1 s after the call and this wait ends at 2.95
        // s, so case 3 finds one RiseTxt.png, its own.
        advance(2.0);  // text 2's follower comes and goes before the next case
    }
}

// The first text is gone at 0.9 s and the second comes at 1.2 s, so the screen shows neither at
// 1.15 s. At 1.25 s the second is up, and at 2.15 s its own 0.9 s have run out.
TEST_F(NoticesTest, TheGetUpTextBringsTheRiseTextAfterOnePointTwoSeconds) {
    ui()->addTextToGameScene(2);
    advance(1.15);
    EXPECT_TRUE(notices::sceneSpritesShowing("GetUpTxt.png").empty());
    EXPECT_TRUE(notices::sceneSpritesShowing("RiseTxt.png").empty());
    advance(0.1);
    EXPECT_EQ(notices::sceneSpritesShowing("RiseTxt.png").size(), 1u);
    advance(0.9);
    EXPECT_TRUE(notices::sceneSpritesShowing("RiseTxt.png").empty());
}

TEST_F(NoticesTest, AnUnknownTextIndexShowsNothingAndIsLogged) {
    // The child count is taken first, so a node added by either call would show whatever frame it
    // has.
    const size_t children = QZGameScene::current()->getChildrenCount();
    // 0 and 4 lie just outside the valid 1 to 3, and each call logs one error line.
    for (int index : {0, 4}) ui()->addTextToGameScene(index);
    EXPECT_EQ(QZGameScene::current()->getChildrenCount(), children);
    EXPECT_EQ(logLines(QZUIManager::kLogTag, engine::LogLevel::Error).size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Selfie

struct SelfieCase {
    const char* name;
    engine::Vec2 fan;
    float shiftX;  // of the photo's width: it pops towards the middle
};

// The middle of the 768-wide screen is 384. A fan left of it shifts the photo right by half its
// width; a fan exactly on it counts as right of it and shifts the photo left.
const SelfieCase kSelfies[] = {
    {"left of the middle", {100, 300}, 0.5f},
    {"right of the middle", {700, 300}, -0.5f},
    {"on the middle", {384, 300}, -0.5f},
};

TEST_F(NoticesTest, TheSelfiePopsUpTowardsTheMiddleAndGoesAfterSixTenthsOfASecond) {
    for (const SelfieCase& c : kSelfies) {
        SCOPED_TRACE(c.name);
        ui()->moveSelfiTakenPic(c.fan);
        // A photo left over from the previous case would make this two, so the check also covers
        // the removal.
        std::vector<engine::Sprite*> photos = notices::sceneSpritesShowing("selfie.png");
        ASSERT_EQ(photos.size(), 1u);
        engine::Sprite* photo = photos[0];
        const engine::Size size = photo->getContentSize();
        EXPECT_EQ(photo->getPosition(),
                  engine::Vec2(c.fan.x + c.shiftX * size.width, c.fan.y + size.height / 2));
        EXPECT_EQ(photo->getLocalZOrder(), 11);
        // The photo starts at scale 0 and has grown to 0.8 by 0.35 s. It is still there at 0.55 s
        // and gone at 0.65 s.
        EXPECT_FLOAT_EQ(photo->getScale(), 0.0f);
        advance(0.35);
        EXPECT_FLOAT_EQ(photo->getScale(), 0.8f);
        advance(0.2);
        EXPECT_EQ(notices::sceneSpritesShowing("selfie.png").size(), 1u);
        advance(0.1);
        EXPECT_TRUE(notices::sceneSpritesShowing("selfie.png").empty());
    }
}

// The flash is one sprite kept on the scene and switched by its visible flag; showing it does not
// create a node.
TEST_F(NoticesTest, TheSelfieFlashCoversTheScreenOnlyWhileShown) {
    engine::Sprite* flash = ui()->selfieFlash;
    EXPECT_EQ(QZGameScene::current()->getChildByTag(QZUIManager::kSelfieFlashTag), flash);
    EXPECT_EQ(flash->getLocalZOrder(), 11);
    EXPECT_EQ(flash->getPosition(),
              engine::Vec2(origin().x + visible().width / 2, origin().y + visible().height / 2));
    EXPECT_FALSE(flash->isVisible());
    ui()->showSelfiGirlFlashScreenImage();
    EXPECT_TRUE(flash->isVisible());
    ui()->hideSelfiGirlFlashScreenImage();
    EXPECT_FALSE(flash->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Sliding warning

struct WarningCase {
    const char* name;
    // 0 stands for the left wall, while both 0.5 and 1 give the right one.
    float patternX;
    bool right;
};

const WarningCase kWarnings[] = {
    {"left wall", 0.0f, false}, {"right wall", 1.0f, true}, {"right wall at 0.5", 0.5f, true}};

TEST_F(NoticesTest, TheSlidingWarningShowsBesideItsWallHalfwayUpAndHides) {
    engine::Sprite* anchor = ui()->warningAnchor;
    EXPECT_EQ(QZGameScene::current()->getChildByTag(QZUIManager::kWarningAnchorTag), anchor);
    EXPECT_EQ(anchor->getLocalZOrder(), 10);
    // The anchor sprite is fully transparent and serves to place the warning; showing and hiding
    // act on the animation hung on it.
    EXPECT_EQ(anchor->getOpacity(), 0);
    EXPECT_EQ(ui()->warningAnimation->getParent(), anchor);
    EXPECT_EQ(ui()->warningAnimation->getCurrentAnimationName(0), "animation");
    EXPECT_TRUE(ui()->warningAnimation->isLooping(0));
    EXPECT_FALSE(ui()->warningAnimation->isVisible());

    const float wall = game()->wallWidth;
    const float half = anchor->getContentSize().width / 2;
    for (const WarningCase& c : kWarnings) {
        SCOPED_TRACE(c.name);
        // The pattern's y of 0.85 has no effect on the result, as the warning is expected at half
        // the screen's height.
        ui()->setPositionForWarningSliddingImages(engine::Vec2(c.patternX, 0.85f));
        // The anchor's near edge touches the inner side of the wall. With a wall of 100 and an
        // anchor 60 wide on a 768 screen starting at 0, the centre is at 130 on the left and 638
        // on the right.
        const float x = c.right ? visible().width + origin().x - wall - half : origin().x + wall + half;
        EXPECT_EQ(anchor->getPosition(), engine::Vec2(x, origin().y + 0.5f * visible().height));
        EXPECT_TRUE(ui()->warningAnimation->isVisible());
        ui()->hideWarningSliddingImages();
        EXPECT_FALSE(ui()->warningAnimation->isVisible());
    }
}

TEST_F(NoticesTest, ASlidingObstacleIsAnnouncedForSixTenthsOfASecond) {
    // Here the warning is raised by the obstacle manager and not by a direct call, so the test
    // covers the link between the two. Pattern x 0 must give the left-wall position.
    game()->obstacleManager->addingTheSlidingObstacle(engine::Vec2(0.0f, 0.5f));
    EXPECT_TRUE(ui()->warningAnimation->isVisible());
    EXPECT_EQ(ui()->warningAnchor->getPositionX(),
              origin().x + game()->wallWidth + ui()->warningAnchor->getContentSize().width / 2);
    // The checks at 0.55 s and 0.65 s enclose the moment the warning goes, with no hide call from
    // the test.
    advance(0.55);
    EXPECT_TRUE(ui()->warningAnimation->isVisible());
    advance(0.1);
    EXPECT_FALSE(ui()->warningAnimation->isVisible());
}

}  // namespace

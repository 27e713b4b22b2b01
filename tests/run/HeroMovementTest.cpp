// The hero: the leap on a tap (two moves of 0.15 s, tag 101), the landing and facing on each
// wall, no double jump, the footstep loop (tag 104), the death fall (tag 103) and the revive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "tests/run/RunPlayFixture.h"
#include "tests/runui/NoticeQueries.h"

namespace {

constexpr int kHalfJumpFrames = 9;  // 0.15 s at 60 frames per second
const engine::Vec2 kLeftRest(0.8f * 64.0f, 350.0f);
const engine::Vec2 kRightRest(768.0f - 0.8f * 64.0f, 350.0f);
const engine::Vec2 kApex(384.0f, 390.0f);
const engine::Vec2 kTapPoint(384.0f, 606.0f);

void expectAt(const engine::Node* node, engine::Vec2 point) {
    EXPECT_NEAR(node->getPositionX(), point.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), point.y, 1e-3f);
}

class HeroMovementTest : public RunPlayFixture {
protected:
    // A tap, then the rest of the jump: both moves and the landing.
    void jumpAcross() {
        tap(kTapPoint);
        step(2 * kHalfJumpFrames - 1);
    }
};

TEST_F(HeroMovementTest, ATapLeapsOffTheWallWithTheJumpsHitBoxAndSounds) {
    ASSERT_NE(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    audio().clearCalls();
    tap(kTapPoint);
    EXPECT_FALSE(hero()->isOnWall);
    EXPECT_TRUE(hero()->isOnLeftSide) << "still names the wall he left";
    EXPECT_FALSE(hero()->runAnimation->isVisible());
    EXPECT_TRUE(hero()->jumpAnimation->isVisible());
    EXPECT_EQ(hero()->getContentSize(), engine::Size(72, 72));
    EXPECT_EQ(hero()->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_NE(hero()->getActionByTag(QZCharacterSprite::kJumpActionTag), nullptr);
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    EXPECT_EQ(plays(QZSoundManager::kVelmaroJump), 2u) << "played again right after the footsteps stop";
}

// From each wall: the apex mid-screen after 0.15 s, the landing move towards the far wall, then
// the snap to its resting place, facing it (x-scale 1 left, −1 right).
struct JumpCase {
    const char* from;
    bool startOnLeft;
    float landingMoveX;  // where the second move ends, before the snap
    engine::Vec2 rest;
    float scaleX;
};

class HeroJumpTest : public HeroMovementTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(HeroJumpTest, ReachesTheApexThenLandsFacingTheOtherWall) {
    const JumpCase& c = GetParam();
    if (!c.startOnLeft) jumpAcross();
    ASSERT_EQ(hero()->isOnLeftSide, c.startOnLeft);
    const float leavingScale = hero()->getScaleX();

    tap(kTapPoint);
    EXPECT_FLOAT_EQ(hero()->getScaleX(), leavingScale) << "the tap keeps facing the wall he leaves";
    step(kHalfJumpFrames - 1);
    expectAt(hero(), kApex);
    step(kHalfJumpFrames - 1);
    EXPECT_FALSE(hero()->isOnWall);
    EXPECT_NEAR(hero()->getPositionX(), kApex.x + (c.landingMoveX - kApex.x) * 8.0f / 9.0f, 1e-2f);
    step();
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_EQ(hero()->isOnLeftSide, !c.startOnLeft);
    expectAt(hero(), c.rest);
    EXPECT_FLOAT_EQ(hero()->getScaleX(), c.scaleX);
    EXPECT_EQ(hero()->getContentSize(), engine::Size(100, 140));
    EXPECT_TRUE(hero()->runAnimation->isVisible());
    EXPECT_FALSE(hero()->jumpAnimation->isVisible());
    EXPECT_NE(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kJumpActionTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, HeroJumpTest,
    testing::Values(JumpCase{"FromTheLeftWall", true, 768.0f - 64.0f - 150.0f, kRightRest, -1.0f},
                    JumpCase{"FromTheRightWall", false, 64.0f + 150.0f, kLeftRest, 1.0f}),
    [](const testing::TestParamInfo<JumpCase>& info) { return info.param.from; });

TEST_F(HeroMovementTest, TappingTwiceQuicklyMakesOneJump) {
    audio().clearCalls();
    tap(kTapPoint);
    step(3);
    tap(kTapPoint);  // lands while he is in the air
    EXPECT_EQ(plays(QZSoundManager::kVelmaroJump), 2u);
    step(2 * kHalfJumpFrames);
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_FALSE(hero()->isOnLeftSide) << "one jump across, not back";
    step(30);
    EXPECT_FALSE(hero()->isOnLeftSide);
    expectAt(hero(), kRightRest);
}

// The hero's listener claims every touch but does not swallow it: nodes below still hear it.
TEST_F(HeroMovementTest, TapsReachTheHeroThroughAListenerThatDoesNotSwallow) {
    engine::Node* below = engine::Node::create();
    run->addChild(below, -1);
    int heard = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heard](engine::Touch*, engine::Event*) { return ++heard > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    tap({100, 900});
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(hero()->isOnWall);
    EXPECT_TRUE(hero()->onTouchBegan(nullptr, nullptr)) << "a tap in the air is claimed";
}

TEST_F(HeroMovementTest, TheFootstepLoopPlaysEveryPointTwoEightSecondsWhileHeRuns) {
    step();
    audio().clearCalls();
    step(84);  // 1.4 s: steps at 0.28, 0.56, 0.84, 1.12, 1.40 after the last one
    EXPECT_EQ(plays(QZSoundManager::kFootSteps), 5u);
    audio().clearCalls();
    tap(kTapPoint);
    step(2 * kHalfJumpFrames - 2);
    EXPECT_EQ(plays(QZSoundManager::kFootSteps), 0u) << "silent in the air";
    step(2);  // the landing, then the first frame of the loop it restarts
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_EQ(plays(QZSoundManager::kFootSteps), 1u) << "the loop starts again on landing";
}

// Dying in the air stops the jump at once; the fall starts where he is and ends below the
// screen's bottom centre; the side still names the wall he left.
TEST_F(HeroMovementTest, DyingMidJumpStopsTheJumpAndFallsOffTheBottom) {
    tap(kTapPoint);
    step(4);
    const float y = walls()->lowerLeftWall->getPositionY();
    hero()->addingTheCharacterDyingAnimation();

    EXPECT_TRUE(characters()->isCharacterDead);
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kJumpActionTag), nullptr);
    EXPECT_NE(hero()->getActionByTag(QZCharacterSprite::kDeathFallActionTag), nullptr);
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    EXPECT_FALSE(hero()->isOnWall);
    EXPECT_TRUE(hero()->isOnLeftSide);
    EXPECT_FALSE(hero()->runAnimation->isVisible());
    EXPECT_FALSE(hero()->jumpAnimation->isVisible());
    ASSERT_NE(hero()->dieAnimation, nullptr);
    EXPECT_EQ(hero()->dieAnimation->getParent(), hero());
    EXPECT_EQ(hero()->dieAnimation->getCurrentAnimationName(0), "die");
    EXPECT_FLOAT_EQ(hero()->dieAnimation->getPositionY(), hero()->getContentSize().height / 2);

    step(54);  // 0.9 s
    expectAt(hero(), {384.0f, -200.0f});
    EXPECT_FLOAT_EQ(walls()->lowerLeftWall->getPositionY(), y) << "the walls stand";
    audio().clearCalls();
    tap(kTapPoint);
    EXPECT_EQ(plays(QZSoundManager::kVelmaroJump), 0u) << "taps are ignored";
    EXPECT_FALSE(hero()->onTouchBegan(nullptr, nullptr));
}

// The revive puts him back on the wall he left, alive and running; the score and the footsteps
// wait for the run to resume.
TEST_F(HeroMovementTest, AReviveRestoresTheHeroOnHisWall) {
    const engine::Size wallBox = hero()->getContentSize();
    tap(kTapPoint);
    step(4);
    hero()->addingTheCharacterDyingAnimation();
    step(60);
    run->schedule([](float) {}, QZScoreManager::kScoreTickInterval, QZScoreManager::kScoreTickKey);

    ASSERT_NE(hero()->getContentSize(), wallBox) << "he died in the air, in the jump's box";
    hero()->funcCallToAddRunAnimationOnRevive();

    EXPECT_FALSE(characters()->isCharacterDead);
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_EQ(hero()->getContentSize(), wallBox) << "the wall's hit box again";
    expectAt(hero(), kLeftRest);
    EXPECT_EQ(hero()->dieAnimation, nullptr);
    for (engine::SkeletonAnimation* movement : {hero()->runAnimation, hero()->jumpAnimation})
        EXPECT_EQ(movement->getCurrentAnimationName(0), "animation");
    EXPECT_TRUE(hero()->runAnimation->isVisible());
    EXPECT_FALSE(run->isScheduled(QZScoreManager::kScoreTickKey));
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);

    game()->updatingProgressValuesOnResume();
    EXPECT_NE(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    jumpAcross();
    EXPECT_FALSE(hero()->isOnLeftSide) << "and leaps again";
}

// A tutorial run: text pop-up 1 half a second after the first landing, never after later ones.
TEST_F(HeroMovementTest, TheFirstLandingOfATutorialRunShowsTextOneHalfASecondLater) {
    game()->tutorialManager->isTutorialStartedThisRun = true;
    jumpAcross();
    EXPECT_FALSE(game()->tutorialManager->isTutorialStartedThisRun);
    auto praise = [] { return notices::sceneSpritesShowing("GoodJobTxt.png").size(); };
    step(29);
    EXPECT_EQ(praise(), 0u);
    step();
    EXPECT_EQ(praise(), 1u);
    advance(1.0);  // it has gone
    jumpAcross();
    EXPECT_FALSE(stepUntil([&praise] { return praise() != 0; }, 120)) << "later landings bring none";
}

}  // namespace

// What the player sees of the leap: the drawn hip (the "body" bone of whichever of the run and
// jump figures shows) moves on in even steps from the run pose on one wall to the run pose on
// the other, with no leap sideways at the landing, where the node snaps to the far wall.
TEST_P(HeroJumpTest, TheDrawnHeroCrossesInEvenStepsAndLandsWithoutAJump) {
    const JumpCase& c = GetParam();
    if (!c.startOnLeft) jumpAcross();
    step(5);
    auto drawnHip = [this] {
        engine::SkeletonAnimation* shown =
            hero()->jumpAnimation->isVisible() ? hero()->jumpAnimation : hero()->runAnimation;
        engine::Vec2 hip;
        float rotation = 0;
        EXPECT_TRUE(shown->getBonePosition("body", hip, rotation));
        return shown->convertToWorldSpace(hip);
    };
    // The way his body points on screen, hip to head, in degrees.
    auto drawnHeading = [this] {
        engine::SkeletonAnimation* shown =
            hero()->jumpAnimation->isVisible() ? hero()->jumpAnimation : hero()->runAnimation;
        engine::Vec2 hip, head;
        float rotation = 0;
        EXPECT_TRUE(shown->getBonePosition("body", hip, rotation));
        EXPECT_TRUE(shown->getBonePosition("head", head, rotation));
        const engine::Vec2 axis = shown->convertToWorldSpace(head) - shown->convertToWorldSpace(hip);
        return std::atan2(axis.y, axis.x) * 180.0f / 3.14159265f;
    };
    std::vector<engine::Vec2> path{drawnHip()};
    tap(kTapPoint);
    path.push_back(drawnHip());
    float lastHeadingInTheAir = 0;
    for (int frame = 0; frame < 2 * kHalfJumpFrames + 2; ++frame) {
        const bool inTheAir = hero()->jumpAnimation->isVisible();
        if (inTheAir) lastHeadingInTheAir = drawnHeading();
        step();
        path.push_back(drawnHip());
        if (inTheAir && !hero()->jumpAnimation->isVisible()) {
            float turn = std::abs(drawnHeading() - lastHeadingInTheAir);
            turn = std::min(turn, 360.0f - turn);
            EXPECT_LT(turn, 8.0f) << "the run starts turned from the leap's last pose";
        }
    }
    ASSERT_TRUE(hero()->isOnWall);
    const float across = std::abs(path.back().x - path.front().x);
    EXPECT_GT(across, 500.0f) << "from one wall to the other";
    const float even = across / (2 * kHalfJumpFrames);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float stepLength = (path[i] - path[i - 1]).length();
        EXPECT_LT(stepLength, 1.6f * even)
            << "frame " << i << " of the leap, from (" << path[i - 1].x << ", " << path[i - 1].y << ") to ("
            << path[i].x << ", " << path[i].y << ")";
    }
}

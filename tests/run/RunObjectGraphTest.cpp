// The run's object graph: who builds whom, in which order, and that leaving or replaying a run
// releases every run object and leaves the registry on the live run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/RefPtr.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "platform/QZSocialShareLayer.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZParticleManager.h"
#include "world/QZPowerUpManger.h"

namespace {

using engine::RefPtr;

// Every object of one run that the run scene owns, held by the test.
struct RunObjects {
    RefPtr<QZGameScene> scene;
    RefPtr<QZGameManager> game;
    std::vector<RefPtr<engine::Ref>> managers;  // the ten, in building order
    RefPtr<QZCHaracterManager> characters;
    RefPtr<QZCharacterSprite> hero;
};

RunObjects holdRun(QZGameScene* scene) {
    QZGameManager* game = scene->gameManager;
    return {scene,
            game,
            {game->wallManager.get(), game->uiManager.get(), game->socialShareLayer.get(),
             game->obstacleManager.get(), game->collisionManager.get(), game->collectibleManager.get(),
             game->powerUpManager.get(), game->crazyFanManager.get(), game->particleManager.get(),
             game->tutorialManager.get()},
            scene->characterManager,
            scene->characterManager->character};
}

// After the run was left: nothing but the test holds any of its objects.
void expectReleasedByTheGame(RunObjects& run) {
    EXPECT_FALSE(run.scene->gameManager);
    EXPECT_FALSE(run.scene->characterManager);
    EXPECT_EQ(run.scene->getReferenceCount(), 1u);
    run.scene.reset();  // its nodes go with it
    EXPECT_EQ(run.game->getReferenceCount(), 1u);
    run.game.reset();  // its destruction releases the ten
    for (std::size_t i = 0; i < run.managers.size(); ++i)
        EXPECT_EQ(run.managers[i]->getReferenceCount(), 1u) << "manager " << i << " is still held";
    EXPECT_EQ(run.characters->getReferenceCount(), 1u);
    EXPECT_EQ(run.hero->getReferenceCount(), 1u);
    EXPECT_EQ(run.hero->getParent(), nullptr);
}

class RunObjectGraphTest : public RunSceneFixture {
protected:
    static std::size_t observers() {
        return engine::NotificationCenter::shared().observerCount("onVideoFinishCallBack") +
               engine::NotificationCenter::shared().observerCount("onVideoCloseCallBack");
    }
};

// Each manager logs, while it is constructed, how many managers it found in place through the
// registry: the count is its position in the order only if every earlier one was reachable.
TEST_F(RunObjectGraphTest, BuildsTheTenManagersInTheirFixedOrderEachSeeingTheEarlierOnes) {
    QZGameScene* scene = startRun();

    const std::vector<std::string> expected = {
        "QZWallManager joins the run after 0 managers",
        "QZUIManager joins the run after 1 managers",
        "QZSocialShareLayer joins the run after 2 managers",
        "QKObstacleManager joins the run after 3 managers",
        "QKCollisionManager joins the run after 4 managers",
        "QZCollectibleManager joins the run after 5 managers",
        "QZPowerUpManger joins the run after 6 managers",
        "QZCrazyFanManager joins the run after 7 managers",
        "QZParticleManager joins the run after 8 managers",
        "QZTutorailManager joins the run after 9 managers",
    };
    EXPECT_EQ(logLines(QZGameManager::kLogTag, engine::LogLevel::Debug), expected);
    EXPECT_TRUE(logLines(QZGameManager::kLogTag, engine::LogLevel::Error).empty());
    EXPECT_EQ(registry()->gameScene, scene);
    ASSERT_TRUE(scene->gameManager);
    EXPECT_EQ(scene->gameManager->managersInPlace(), QZGameManager::kManagerCount);
    ASSERT_TRUE(scene->characterManager);
    EXPECT_EQ(scene->characterManager->character->getParent(), scene);
}

TEST_F(RunObjectGraphTest, ARunStartsFromItsInitialValues) {
    startRun();
    QZGameManager* run = game();
    EXPECT_EQ(run->placementsThisScreen, 1);
    EXPECT_EQ(run->screenCount, 0);
    EXPECT_EQ(run->obstacleAllowance, 1);
    EXPECT_EQ(run->score, 0);
    EXPECT_EQ(run->patternLevel, "Easy");
    EXPECT_EQ(run->patternScreenIndex, 0);
    EXPECT_FLOAT_EQ(run->wallManager->wallSpeed, 12.0f);
    EXPECT_FLOAT_EQ(run->obstacleManager->flyingPaparazziTimeFactor, 1.3f);
    EXPECT_EQ(run->collectibleManager->multiplierValue, 2);
    EXPECT_TRUE(run->collectibleManager->heartsAllowed);
    EXPECT_EQ(run->uiManager->reviveCost, 50);
    EXPECT_EQ(run->uiManager->milestoneFactor, 2);
    EXPECT_TRUE(run->uiManager->isMilestoneReady);
    EXPECT_TRUE(run->tutorialManager->isTutorialStepReady);
    // The shipped pattern file is read at construction (no override in a fresh data folder).
    for (const char* level : {"Easy", "Medium", "Hard"})
        EXPECT_FALSE(run->patternDetails[level].asValueVector().empty()) << level;
    EXPECT_EQ(settings::patternInfo.get(), 2);
}

TEST_F(RunObjectGraphTest, TheHeroIsAnInvisibleReferenceFrameCarryingHisAnimations) {
    QZGameScene* scene = startRun();
    QZCHaracterManager* characters = scene->characterManager;
    QZCharacterSprite* hero = characters->character;
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(characters->isCharacterDead);
    EXPECT_TRUE(hero->isOnWall);
    EXPECT_TRUE(hero->isOnLeftSide);
    EXPECT_EQ(hero->getLocalZOrder(), QZCHaracterManager::kCharacterZOrder);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 350.0f);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.8f * game()->wallWidth);
    EXPECT_EQ(hero->getOpacity(), 0);
    EXPECT_EQ(hero->getContentSize(), engine::Size(100, 140));  // the shipped reference frame
    ASSERT_NE(hero->runAnimation, nullptr);
    ASSERT_NE(hero->jumpAnimation, nullptr);
    EXPECT_TRUE(hero->runAnimation->isVisible());
    EXPECT_FALSE(hero->jumpAnimation->isVisible());
    EXPECT_GT(hero->runAnimation->getContentSize().width, 0.0f);  // the shipped skeleton was read
}

TEST_F(RunObjectGraphTest, LeavingARunReleasesTheGameManagerItsTenManagersAndTheCharacterManager) {
    RunObjects run = holdRun(startRun());
    leaveRun();
    expectReleasedByTheGame(run);
    EXPECT_FALSE(registry()->isGameSceneShowing);
    EXPECT_EQ(observers(), 0u);
}

// A replay builds the new run (repointing the registry) while the old one still runs; leaving
// the old one must then touch only its own objects.
TEST_F(RunObjectGraphTest, AReplayBuildsTheNewRunBeforeTheOldOneIsLeft) {
    RunObjects old = holdRun(startRun());

    engine::Scene* replay = QZGameScene::createScene();
    QZGameScene* next = QZGameScene::current();
    ASSERT_NE(next, old.scene.get());
    EXPECT_EQ(next->getParent(), replay);
    EXPECT_TRUE(old.scene->isRunning());
    EXPECT_NE(next->gameManager.get(), old.game.get());
    director()->replaceScene(replay);
    step();

    expectReleasedByTheGame(old);
    EXPECT_EQ(QZGameScene::current(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(next->gameManager->managersInPlace(), QZGameManager::kManagerCount);
    EXPECT_EQ(next->characterManager->character->getParent(), next);
    // The old run's exit dropped the sheets and cleared the flags; the new one's entry restored them.
    EXPECT_TRUE(registry()->isGameSceneShowing);
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isSpriteFramesWithFileLoaded(QZGameScene::kGamePlaySheet));
    EXPECT_TRUE(
        engine::SpriteFrameCache::shared().isSpriteFramesWithFileLoaded(QZGameScene::kPauseReviveSheet));
    EXPECT_EQ(observers(), 2u);
}

// With the sanitizers the leak checker runs at exit: ten replays must leave nothing behind.
TEST_F(RunObjectGraphTest, TenReplaysKeepOneLiveRun) {
    startRun();
    for (int replay = 0; replay < 10; ++replay) {
        RunObjects previous = holdRun(QZGameScene::current());
        startRun();
        expectReleasedByTheGame(previous);
        EXPECT_EQ(observers(), 2u);
    }
    EXPECT_EQ(settings::Run_Number.get(), 11);
    leaveRun();
    EXPECT_EQ(QZGameScene::current(), nullptr);  // the last run scene went and unhooked itself
}

}  // namespace

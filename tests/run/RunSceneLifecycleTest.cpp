// What entering and leaving a run scene set, store and observe.
#include <gtest/gtest.h>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/RefPtr.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/services/Clock.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Sprite.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QZCollectibleManager.h"

namespace {

// The tests use these two names both ways: to count who observes them and to post them as the
// video's end and closing do.
constexpr const char* kFinish = "onVideoFinishCallBack";
constexpr const char* kClose = "onVideoCloseCallBack";

class RunSceneLifecycleTest : public RunSceneFixture {
protected:
    // One test pins the shared clock to a fixed time; putting the system clock back here keeps
    // that time from reaching the tests that follow.
    void TearDown() override {
        RunSceneFixture::TearDown();
        engine::Clock::useSystemClock();
    }
    // True only with both sheets in the cache, so a check for false passes as soon as either one
    // is gone.
    static bool sheetsLoaded() {
        const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        return cache.isSpriteFramesWithFileLoaded(QZGameScene::kGamePlaySheet) &&
               cache.isSpriteFramesWithFileLoaded(QZGameScene::kPauseReviveSheet);
    }
    static std::size_t observersOf(const char* name) {
        return engine::NotificationCenter::shared().observerCount(name);
    }
};

TEST_F(RunSceneLifecycleTest, EnteringCountsTheRunAndSetsItsFlagsKeysAndObservers) {
    // Any stored start value would do; 4 makes the later 5 show one increment, made on entry and
    // not while building.
    settings::Run_Number.set(4);
    // The .75 shows that the stored start time drops the fraction: 1766480000, not rounded up to
    // 1766480001.
    engine::Clock::setManualTime(1766480000.75);
    engine::Scene* scene = QZGameScene::createScene();
    QZGameScene* run = QZGameScene::current();
    // The RefPtr keeps the sprite alive by itself, so the null found after entry means that
    // entering cleared the manager's pointer.
    engine::RefPtr<engine::Sprite> armingHeart = engine::Sprite::create();
    run->gameManager->collectibleManager->patternArmingHeart = armingHeart;

    // Built, not yet entered: nothing of the entry has happened.
    EXPECT_TRUE(sheetsLoaded());
    EXPECT_FALSE(registry()->isGameSceneShowing);
    EXPECT_FALSE(settings::gameFromGamePlay.get());
    EXPECT_EQ(settings::Run_Number.get(), 4);
    EXPECT_EQ(observersOf(kFinish), 0u);

    // Replacing only hands the scene over; the step that follows runs the frame at whose end it is
    // entered.
    director()->replaceScene(scene);
    step();
    EXPECT_TRUE(registry()->isGameSceneShowing);
    EXPECT_TRUE(settings::gameFromGamePlay.get());
    EXPECT_EQ(settings::Run_Number.get(), 5);
    EXPECT_EQ(registry()->runStartTime, 1766480000);
    EXPECT_EQ(run->gameManager->collectibleManager->patternArmingHeart, nullptr);
    EXPECT_EQ(observersOf(kFinish), 1u);
    EXPECT_EQ(observersOf(kClose), 1u);
    EXPECT_TRUE(sheetsLoaded());
}

TEST_F(RunSceneLifecycleTest, LeavingClearsTheFlagsDropsTheSheetsAndTheObservers) {
    startRun();
    leaveRun();
    EXPECT_FALSE(registry()->isGameSceneShowing);
    EXPECT_FALSE(settings::gameFromGamePlay.get());
    EXPECT_TRUE(engine::SettingsStore::shared().hasKey("gameFromGamePlay"));  // stored false, not absent
    EXPECT_FALSE(sheetsLoaded());
    EXPECT_EQ(observersOf(kFinish), 0u);
    EXPECT_EQ(observersOf(kClose), 0u);
}

TEST_F(RunSceneLifecycleTest, VideoNotificationsReachTheRunsInterfaceOnlyWhileTheRunIsEntered) {
    // The video handlers trace each call at debug level (a reward while none is awaited is ignored).
    auto videoHandlerTraces = [] {
        size_t traces = 0;
        // rfind with position 0 matches only at the start of the line, so this is a prefix test
        // covering both video handlers.
        for (const std::string& line : logLines(QZUIManager::kLogTag, engine::LogLevel::Debug))
            if (line.rfind("QZUIManager::onVideo", 0) == 0) ++traces;
        return traces;
    };
    startRun();
    engine::NotificationCenter::shared().postNotification(kFinish);
    engine::NotificationCenter::shared().postNotification(kClose);
    EXPECT_EQ(videoHandlerTraces(), 2u);

    leaveRun();
    // Drops the two traces logged while the run was entered; otherwise the count below would start
    // at 2.
    engine::Log::clear();
    engine::NotificationCenter::shared().postNotification(kFinish);
    engine::NotificationCenter::shared().postNotification(kClose);
    EXPECT_EQ(videoHandlerTraces(), 0u);
}

TEST_F(RunSceneLifecycleTest, LeavingReleasesAHeartSoundLockThatWouldOutliveTheRun) {
    startRun();
    registry()->diamondSoundLocked = true;  // its timed release ran on the scene being left
    leaveRun();
    EXPECT_FALSE(registry()->diamondSoundLocked);
}

}  // namespace

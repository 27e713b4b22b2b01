// One collision tick of a run with 40 objects on the lists, none touching the hero: 12
// obstacles, 14 hearts, 4 pickups, 4 crazy fans and 6 pattern hearts, hung on the wall
// segments as the game hangs them (so every box goes through its parent's transform).
//
// Run: build/default/bench/brontail_bench --benchmark_filter=CollisionTick
// Target: under 5 µs per tick.
#include <benchmark/benchmark.h>

#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZPowerUpManger.h"

namespace {

// These five counts add up to 40, the figure reported by the "objects" counter. Changing one
// changes what the time per tick means.
constexpr int kObstacles = 12;
constexpr int kHearts = 14;
constexpr int kPickups = 4;
constexpr int kFans = 4;
constexpr int kPatternHearts = 6;

engine::SpriteFrame* frame(const char* name) {
    return engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
}

// The i-th object's place on a segment, spread over its height, clear of the hero.
engine::Vec2 spot(int i) {
    // The x cycles through 10, 30 and 50 while the y climbs 25 per object. Object 4 lands at (30,
    // 140) and the last one, 39, at (10, 1015).
    return engine::Vec2(static_cast<float>(10 + (i % 3) * 20), static_cast<float>(40 + i * 25));
}

void fillTheLists(QZGameManager& game) {
    // Whatever the new run has already put on these lists is dropped first, so it does not add to
    // the load being timed.
    game.obstacleManager->obstacles.clear();
    game.obstacleManager->slidingObstacles.clear();
    game.collectibleManager->collectibles.clear();
    game.collectibleManager->patternHearts.clear();
    // Cleared along with the pattern hearts, so the pointer does not go on naming a heart that has
    // left the list.
    game.collectibleManager->patternArmingHeart = nullptr;
    game.powerUpManager->pickups.clear();
    game.crazyFanManager->crazyFans.clear();
    engine::Node* left = game.wallManager->upperLeftWall;
    engine::Node* right = game.wallManager->upperRightWall;
    // One index runs on through all five loops, so no two objects share a spot: obstacles take 0
    // to 11, hearts 12 to 25, and so on up to 39.
    int i = 0;
    // Even turns go to the left wall and odd ones to the right, six obstacles on each.
    for (int n = 0; n < kObstacles; ++n, ++i) {
        QKObstacleSprite* o = QKObstacleSprite::createWithSpriteFrame(frame("ninjaRef.png"));
        o->setPosition(spot(i));
        (n % 2 ? right : left)->addChild(o);
        game.obstacleManager->obstacles.pushBack(o);
    }
    for (int n = 0; n < kHearts; ++n, ++i) {
        QZCollectibleSprite* heart = QZDiamondSprite::createWithSpriteFrame(frame("Heart.png"));
        heart->setPosition(spot(i));
        left->addChild(heart);
    }
    for (int n = 0; n < kPickups; ++n, ++i) {
        QZPowerUPSprite* pickup = QZSheildPowerUPSprite::createWithSpriteFrame(frame("ninjaRef.png"));
        pickup->setPosition(spot(i));
        right->addChild(pickup);
    }
    for (int n = 0; n < kFans; ++n, ++i) {
        QZCrazyFanSprite* fan = QZCrazyFanSprite::createWithSpriteFrame(frame("ninjaRef.png"));
        fan->setPosition(spot(i));
        right->addChild(fan);
        game.crazyFanManager->crazyFans.pushBack(fan);
    }
    for (int n = 0; n < kPatternHearts; ++n, ++i) {
        // Pattern hearts are plain sprites on a list of their own, apart from the collectibles.
        engine::Sprite* heart = engine::Sprite::createWithSpriteFrame(frame("Heart.png"));
        heart->setPosition(spot(i));
        left->addChild(heart);
        game.collectibleManager->patternHearts.pushBack(heart);
    }
}

void BM_CollisionTick(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    // The library may call this function several times with different iteration counts, so each
    // call begins by resetting the shared director and builds its own run.
    director->reset();
    // The content paths are set before the run scene is created, as its assets are looked up
    // through them.
    engine::FileUtils::shared().setDefaultResourceRoot(BRONTAIL_BINARY_DIR "/assets/");
    engine::FileUtils::shared().setSearchPaths({"IPAD"});
    director->setDesignResolutionSize(768, 1212, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(engine::Scene::create());
    director->replaceScene(QZGameScene::createScene());
    director->stepFrame();
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr) {
        state.SkipWithError("no run scene: are the assets built?");
        // SkipWithError does not leave the function, so the return is what keeps the null game
        // from being used below.
        return;
    }
    // Filled once, ahead of the timed loop, so creating the sprites is not part of the figure.
    fillTheLists(*game);
    QKCollisionManager* collisions = game->collisionManager;
    QZCHaracterManager* characters = QZGameScene::current()->characterManager;
    for (auto _ : state) {
        // The tick is called directly, with no director frame between iterations, so scrolling,
        // actions and drawing stay out of the measurement.
        collisions->collisionTick(QKCollisionManager::kTickInterval);
        benchmark::DoNotOptimize(collisions->heroRect);
    }
    // Asked once after the loop, which keeps the check out of the timing. One hit in any iteration
    // voids the whole figure.
    if (characters->isCharacterDead)
        state.SkipWithError("the hero touched an object: the figure is not a steady tick");
    state.counters["objects"] = kObstacles + kHearts + kPickups + kFans + kPatternHearts;
    director->reset();
}
BENCHMARK(BM_CollisionTick);

}  // namespace

// One simulated second (60 frames) of a busy run: the scrolling walls with their recycles, the
// hero leaping twice, the HUD with its score tick, the collision tick over 20 objects on the
// wall segments, and the patterns' hearts. The run is a returning player's (no tutorial), its
// patterns are hearts only and the stocked obstacles hang beside the hero's path, so the
// blindly leaping hero lives; a run that ends anyway stops the benchmark with an error rather
// than timing a dead run.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=RunSecond
// Target: at least 1,000 times faster than real time on one core, i.e. under 1 ms per
// simulated second; the "x_real_time" counter is simulated seconds per second of running.
// The built content is read from BRONTAIL_ASSETS, else from the build's assets folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/QZSettingsCatalogue.h"
#include "bench/BenchRun.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistWriter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/SettingsStore.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPatternFile.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "world/QKObstacleManager.h"
#include "world/QKObstacleSprite.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCollectibleSprite.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZCrazyFanSprite.h"
#include "world/QZPowerUPSprite.h"
#include "world/QZPowerUpManger.h"

namespace {

using bench::builtAssets;
using bench::heroIsDead;

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;
constexpr int kTapEvery = 30;     // frames: a leap each half second
constexpr int kWallObjects = 20;  // kept on the segments, as the patterns keep them stocked
constexpr int kWarmUpSeconds = 3;
// Stocked obstacles sit this far left of their segment: walked by every collision tick, never
// met by the hero.
constexpr float kBesideThePath = -1000.0f;
constexpr const char* kHeartRow = "CL_HR";

// The objects on the walls: as many as are missing, shared out over the managers' lists and
// the two upper segments (each with an action running, as placed objects have).
void stockTheWalls(QZGameManager& game) {
    QZWallManager& walls = *game.wallManager;
    const auto onWalls = [&game] {
        return game.obstacleManager->obstacles.size() + game.collectibleManager->collectibles.size() +
               game.powerUpManager->pickups.size() + game.crazyFanManager->crazyFans.size();
    };
    for (int i = static_cast<int>(onWalls()); i < kWallObjects; ++i) {
        engine::Sprite* object = nullptr;
        switch (i % 4) {
            case 0: object = QKObstacleSprite::create("ninjaRef.png"); break;
            case 1: object = QZCollectibleSprite::create("Heart.png"); break;
            case 2: object = QZPowerUPSprite::create("ninjaRef.png"); break;
            default: object = QZCrazyFanSprite::create("ninjaRef.png"); break;
        }
        if (auto* o = dynamic_cast<QKObstacleSprite*>(object)) game.obstacleManager->obstacles.pushBack(o);
        if (auto* c = dynamic_cast<QZCollectibleSprite*>(object))
            game.collectibleManager->collectibles.pushBack(c);
        if (auto* p = dynamic_cast<QZPowerUPSprite*>(object)) game.powerUpManager->pickups.pushBack(p);
        if (auto* f = dynamic_cast<QZCrazyFanSprite*>(object)) game.crazyFanManager->crazyFans.pushBack(f);
        engine::Node* wall = i % 2 ? static_cast<engine::Node*>(walls.upperLeftWall)
                                   : static_cast<engine::Node*>(walls.upperRightWall);
        wall->addChild(object);
        const float x = dynamic_cast<QKObstacleSprite*>(object) ? kBesideThePath : 32.0f;
        object->setPosition(x, 100.0f + 50.0f * static_cast<float>(i));
        object->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(0.5f, engine::Vec2(0, 10)),
                                      engine::MoveBy::create(0.5f, engine::Vec2(0, -10))})));
    }
}

// Every level's patterns: one screen with a heart row in each slot.
void writeHeartOnlyPatterns(const fs::path& folder) {
    engine::ValueMap slots;
    for (const char* slot : {"BottomLeft", "BottomRight", "MiddleLeft", "MiddleRight", "TopLeft", "TopRight"})
        slots[slot] = engine::Value(std::string(kHeartRow));
    engine::Value level(engine::ValueVector{engine::Value(engine::ValueVector{engine::Value(slots)})});
    engine::ValueMap details;
    for (const char* name : {"Easy", "Medium", "Hard"}) details[name] = level;
    engine::ValueMap root;
    root[QZPatternFile::kRootKey] = engine::Value(details);
    engine::FileUtils::shared().setWritablePath(folder.string() + "/");
    std::ofstream(QZPatternFile::overridePath()) << engine::PlistWriter::toXml(root);
}

void simulateOneSecond(engine::Director* director, QZGameManager& game) {
    stockTheWalls(game);
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        if (frame % kTapEvery == 0) {
            director->getEventDispatcher()->queueTouchBegan(0, engine::Vec2(384, 606));
            director->getEventDispatcher()->queueTouchEnded(0, engine::Vec2(384, 606));
        }
        director->stepFrame();
    }
}

void BM_RunSecond(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("brontail-bench-" + std::to_string(getpid()));
    fs::create_directories(data);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Log::setEchoToStderr(false);  // the run's trace would be timed as terminal output
    engine::SettingsStore::shared().openFile((data / "settings.plist").string());
    settings::IsTutorialEnded.set(true);
    settings::ShouldDisplayTutorial.set(false);
    writeHeartOnlyPatterns(data);
    if (std::getenv("BRONTAIL_ASSETS") == nullptr) engine::FileUtils::shared().setResourceRoot(builtAssets());
    engine::FileUtils::shared().setSearchPaths({"IPAD"});
    engine::AudioPlayer::setBackend(nullptr);
    director->setFrameSize(engine::Size(768, 1212));
    director->setDesignResolutionSize(768, 1212, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(QZGameScene::createScene());
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || game->wallManager->lowerLeftWall->getContentSize().height <= 0.0f) {
        state.SkipWithError("the run did not start: is the built content there?");
        director->reset();
        return;
    }
    for (int second = 0; second < kWarmUpSeconds; ++second) simulateOneSecond(director, *game);

    const int screensBefore = game->screenCount;
    for (auto _ : state) simulateOneSecond(director, *game);
    if (heroIsDead()) state.SkipWithError("the hero died: the benchmark timed a run that had ended");
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["screens"] = static_cast<double>(game->screenCount - screensBefore);
    director->reset();
    engine::AutoreleasePool::shared().drain();
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

}  // namespace

BENCHMARK(BM_RunSecond)->Unit(benchmark::kMicrosecond);

// RunPlayFixture: a started run with short ways to its walls, its hero and what it played.
//
// Built on RunSceneFixture: each test starts a fresh run (entered, no frame of scrolling yet:
// the run scene enters at the end of its first frame). Header-only, shared by the wall, hero
// and progression tests.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZPowerUpManger.h"

class RunPlayFixture : public RunSceneFixture {
protected:
    static constexpr float kWallWidth = 64.0f;  // the shipped wall frames
    static constexpr float kSegmentHeight = 1212.0f;

    void SetUp() override {
        RunSceneFixture::SetUp();
        run = startRun();
        ASSERT_NE(run, nullptr);
    }

    static QZWallManager* walls() { return game()->wallManager; }
    static QKObstacleManager* obstacles() { return game()->obstacleManager; }
    static QZCollectibleManager* collectibles() { return game()->collectibleManager; }
    static QZPowerUpManger* powerUps() { return game()->powerUpManager; }
    static QZCrazyFanManager* fans() { return game()->crazyFanManager; }
    QZCHaracterManager* characters() const { return run->characterManager; }
    QZCharacterSprite* hero() const { return run->characterManager->character; }

    // Steps frames until `done` holds; false when `maxFrames` passed first.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Steps until the lower left segment is below `fraction` of its height.
    bool scrollBelow(float fraction) {
        return stepUntil(
            [fraction] { return walls()->lowerLeftWall->getPositionY() < fraction * kSegmentHeight; });
    }
    // Effects played under `file` so far.
    static std::size_t plays(const std::string& file) {
        std::size_t count = 0;
        for (const engine::AudioCall& call : audio().calls())
            if (call.name == "playEffect" && call.file.name == file) ++count;
        return count;
    }
    // Warning lines of the run naming `text`.
    static std::size_t warningsNaming(const char* tag, const std::string& text) {
        std::size_t count = 0;
        for (const std::string& line : logLines(tag, engine::LogLevel::Warning))
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }

    QZGameScene* run = nullptr;
};

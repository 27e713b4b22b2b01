// RunSceneFixture: a headless director with a fresh installation, ready to start runs.
//
// Before each test: the engine fixture's reset (which also restarts the shared random
// sequence), a settings store in a fresh folder (so every stored key reads its default, except
// that the tutorial is not due: runs play without it unless a test stores
// "ShouldDisplayTutorial" true again), the game's singletons as a new process has them (the
// registry's defaults, no upgrade manager yet, a reset kit), the game's search path, a fresh
// headless audio backend and an empty log. `startRun()` replaces the running scene with a new
// run scene and steps one frame, so the run is entered, as the home scene's Play button does.
// Header-only: the run, world and
// run-interface test programs share it.
#pragma once

#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/HeadlessAudioBackend.h"
#include "engine/services/SettingsStore.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZUIManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FreshGameState.h"
#include "tests/support/TempDir.h"
#include "world/QKCollisionManager.h"

class RunSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::shared().openFile(folder.file("settings.plist"));
        testsupport::resetGameSingletons();
        registry()->initTutorial();
        settings::ShouldDisplayTutorial.set(false);
        engine::FileUtils::shared().setSearchPaths({"IPAD"});
        engine::AudioPlayer::setBackend(nullptr);
        engine::Log::clear();
    }

    // A new run scene, made the running scene and entered; returns the run layer.
    QZGameScene* startRun() {
        director()->replaceScene(QZGameScene::createScene());
        step();
        return QZGameScene::current();
    }
    // Leaves the run for an empty scene (as going home does).
    void leaveRun() {
        director()->replaceScene(engine::Scene::create());
        step();
    }

    // Stops the live run's collision tick: for tests of the run's clocks that play unattended
    // for longer than an unsteered hero survives the obstacles.
    static void stopCollisions() { QZGameScene::current()->unschedule(QKCollisionManager::kTickKey); }
    static QZGameManager* game() { return QZGameManager::current(); }
    static QZUIManager* ui() { return game()->uiManager; }
    static QZMainDataManager* registry() { return QZMainDataManager::sharedManager(); }
    static engine::HeadlessAudioBackend& audio() {
        return static_cast<engine::HeadlessAudioBackend&>(engine::AudioPlayer::backend());
    }

    // The texts of the log lines at `level` under `tag`, oldest first.
    static std::vector<std::string> logLines(const char* tag, engine::LogLevel level) {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : engine::Log::lines())
            if (line.tag == tag && line.level == level) lines.push_back(line.text);
        return lines;
    }

    testsupport::TempDir folder;
};

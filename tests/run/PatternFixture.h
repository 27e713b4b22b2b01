// PatternFixture: a started run whose pattern data, power-up flags and upgrade counts a test
// sets by hand, and a reading of what the game manager handed to the managers.
//
// Each manager's placement logs its call (manager, method, kind and slot position) at debug
// level before it builds the object, and `placements()` reads those calls back in order.
// `passScreen()` is one screen of the run as the wall recycle counts it (the screen counter,
// then the per-screen decision). The upgrade manager is a process-wide singleton: the counts a
// test sets are put back afterwards. Header-only, shared by the run tests.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QZPowerUpManger.h"

class PatternFixture : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        QZPowerUpUpgradeManager* upgrades = QZPowerUpUpgradeManager::sharedManager();
        _savedSlowMo = upgrades->numOfSlowMoUpgrade;
        _savedHeartyHeart = upgrades->numOfHeartyHeartUpgrade;
    }
    void TearDown() override {
        QZPowerUpUpgradeManager* upgrades = QZPowerUpUpgradeManager::sharedManager();
        upgrades->numOfSlowMoUpgrade = _savedSlowMo;
        upgrades->numOfHeartyHeartUpgrade = _savedHeartyHeart;
        RunSceneFixture::TearDown();
    }

public:
    // Pattern data builders and shortcuts, public so tables of cases can use them too.
    // A screen entry: the named slots hold their codes, every other slot "NULL".
    static engine::Value screen(std::initializer_list<std::pair<const char*, const char*>> codes = {}) {
        engine::ValueMap entry;
        for (const char* slot :
             {"BottomLeft", "BottomRight", "MiddleLeft", "MiddleRight", "TopLeft", "TopRight"})
            entry[slot] = engine::Value("NULL");
        for (const auto& [slot, code] : codes) entry[slot] = engine::Value(code);
        return engine::Value(std::move(entry));
    }
    static engine::Value pattern(std::vector<engine::Value> screens) {
        return engine::Value(std::move(screens));
    }
    static engine::Value level(std::vector<engine::Value> patterns) {
        return engine::Value(std::move(patterns));
    }
    // Pattern details of three levels.
    static engine::ValueMap levels(engine::Value easy, engine::Value medium, engine::Value hard) {
        engine::ValueMap details;
        details["Easy"] = std::move(easy);
        details["Medium"] = std::move(medium);
        details["Hard"] = std::move(hard);
        return details;
    }

protected:
    // Starts a run playing `details` from its first pattern screen, with an empty log.
    void startRunWith(engine::ValueMap details) {
        startRun();
        game()->patternDetails = std::move(details);
        engine::Log::clear();
    }

    // One screen passed: the counter the recycle raises, then the per-screen decision.
    static void passScreen() {
        ++game()->screenCount;
        game()->functionToCheckWhichObjectsToAddToScreen();
    }

    // The placements asked of the managers since the log was cleared, in order, as
    // "Manager::method(arguments)".
    static std::vector<std::string> placements() {
        const std::string marker = ": placement arrives";
        std::vector<std::string> calls;
        for (const std::string& text : logLines(QZGameManager::kLogTag, engine::LogLevel::Debug)) {
            std::size_t end = text.find(marker);
            if (end != std::string::npos) calls.push_back(text.substr(0, end));
        }
        return calls;
    }
    // The same, then clears the log.
    static std::vector<std::string> takePlacements() {
        std::vector<std::string> calls = placements();
        engine::Log::clear();
        return calls;
    }

public:
    static QZGameManager* run() { return QZGameManager::current(); }
    static QZPowerUpManger* powerUps() { return game()->powerUpManager; }
    static QZPowerUpUpgradeManager* upgrades() { return QZPowerUpUpgradeManager::sharedManager(); }

private:
    int _savedSlowMo = 0;
    int _savedHeartyHeart = 0;
};

#include "runui/QZTutorailManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "run/QZGameManager.h"

QZTutorailManager::QZTutorailManager() {
    QZGameManager::join(&QZGameManager::tutorialManager, this, "QZTutorailManager");
}

QZTutorailManager::~QZTutorailManager() = default;

QZTutorailManager* QZTutorailManager::create() {
    auto* manager = new QZTutorailManager();
    return engine::finishCreate(manager, manager->init());
}

// FIXME: switching the tutorial on ("ShouldDisplayTutorial"), reading its texts and adding its
// overlay come with the tutorial itself; until then every run plays without it.
bool QZTutorailManager::init() { return true; }

void QZTutorailManager::getTheTutorialTextDetailsFromTheDict(int index, const std::string& key) {
    engine::Log::write(engine::LogLevel::Warning, QZGameManager::kLogTag,
                       "QZTutorailManager::%s(%d, %s) is not built yet", __func__, index, key.c_str());
}

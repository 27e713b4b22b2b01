/*
 * Builds the registry once, on first request, and fills its tutorial state from the stored
 * settings.
 */
#include "app/QZMainDataManager.h"

#include "app/QZSettingsCatalogue.h"

QZMainDataManager* QZMainDataManager::sharedManager() {
    static QZMainDataManager* instance = [] {
        auto* registry = new QZMainDataManager();
        if (!registry->init()) {
            registry->release();
            return static_cast<QZMainDataManager*>(nullptr);
        }
        return registry;
    }();
    return instance;
}

bool QZMainDataManager::init() {
    initTutorial();
    return true;
}

void QZMainDataManager::initTutorial() {
    bool ended = settings::IsTutorialEnded.get();
    tutorialNum = settings::TutorialNum.get();
    // Only raises the stored flag; when the tutorial has ended, the flag keeps whatever value it
    // had.
    if (!ended) settings::ShouldDisplayTutorial.set(true);
}

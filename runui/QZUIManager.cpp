#include "runui/QZUIManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "run/QZGameManager.h"

namespace {

// FIXME: each popup and handler below is built with its own screen (pause, game over, revive
// and the rewarded-video reward); until then the call is logged and changes nothing.
void logNotBuiltYet(const char* operation) {
    engine::Log::write(engine::LogLevel::Warning, QZUIManager::kLogTag, "QZUIManager::%s is not built yet",
                       operation);
}

}  // namespace

QZUIManager::QZUIManager() { QZGameManager::join(&QZGameManager::uiManager, this, "QZUIManager"); }

QZUIManager::~QZUIManager() = default;

QZUIManager* QZUIManager::create() {
    auto* manager = new QZUIManager();
    return engine::finishCreate(manager, manager->init());
}

// FIXME: the HUD (and with it the score tick) is built here with the HUD's own change.
bool QZUIManager::init() { return true; }

void QZUIManager::checkGameEnterBackgroundOrForeground() {
    if (isGamePaused || isPausePopupOpen) return;
    addingPausePopup();
}

void QZUIManager::addingPausePopup() { logNotBuiltYet(__func__); }
void QZUIManager::onClickOfResumeBtn() { logNotBuiltYet(__func__); }
void QZUIManager::onClickOfHomeBtn() { logNotBuiltYet(__func__); }
void QZUIManager::onClickSkipBtn() { logNotBuiltYet(__func__); }
void QZUIManager::addingGameOverPopUp() { logNotBuiltYet(__func__); }
void QZUIManager::addingRevivePopUp() { logNotBuiltYet(__func__); }
void QZUIManager::onVideoFinishCallBack(engine::Ref*) { logNotBuiltYet(__func__); }
void QZUIManager::onVideoCloseCallBack(engine::Ref*) { logNotBuiltYet(__func__); }

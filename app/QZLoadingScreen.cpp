/*
 * Shows the splash picture, queues its own replacement by the home scene and marks in shared state
 * that the splash is showing. Building the scene runs init, which lays out the picture and starts
 * the timed sequence, while the settings and registry are written from onEnter, so construction
 * alone changes neither. Replacing the scene leads to onExit, which clears the splash flag.
 */
#include "app/QZLoadingScreen.h"

#include "app/QZMainDataManager.h"
#include "app/QZScreenCover.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/scene/Director.h"
#include "engine/ui/Sprite.h"
#include "menus/QZHomeScene.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"

engine::Scene* QZLoadingScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (QZLoadingScreen* layer = create()) scene->addChild(layer);
    return scene;
}

QZLoadingScreen* QZLoadingScreen::create() {
    auto* layer = new QZLoadingScreen();
    return engine::finishCreate(layer, layer->init());
}

bool QZLoadingScreen::init() {
    if (!Layer::init()) return false;
    initialiseUI();
    return true;
}

void QZLoadingScreen::initialiseUI() {
    engine::Sprite* picture = engine::Sprite::create(kSplashPicture);
    // The larger axis ratio wins: a 1000 x 1600 picture on a 1000 x 2000 visible rect gets
    // max(1.0, 1.25) = 1.25, becoming 1250 wide with 125 cut off each side.
    QZScreenCover::coverUniformly(picture);
    addChild(picture, 0);
    runAction(engine::Sequence::create({engine::DelayTime::create(kHomeDelay),
                                        engine::CallFunc::create([this] { replaceSceneAfterDelay(); })}));
}

void QZLoadingScreen::replaceSceneAfterDelay() {
    engine::Director::getInstance()->replaceScene(QZHomeScene::createScene());
}

// Entering, in order: "gameFromGamePlay" false; the showing flags; the first-launch events.
void QZLoadingScreen::onEnter() {
    Layer::onEnter();
    settings::gameFromGamePlay.set(false);
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    registry->isGameSceneShowing = false;
    registry->isSplashScreenShowing = true;
    // Later launches return here, so work needed on every entry belongs above this line.
    if (!settings::isSplashScreenForFirstTime.get()) return;
    settings::isSplashScreenForFirstTime.set(false);
    sendFirstLaunchEvents();
}

// The network state is read first, before the splash's first event goes out.
void QZLoadingScreen::sendFirstLaunchEvents() const {
    const bool online = JNICommunicator::sharedManager()->isConnetToNetwork();
    QZAnalyticsEvents::sendFirstLaunchSplashScreenOpen();
    QZAnalyticsEvents::sendFirstLaunchUser(online);
}

void QZLoadingScreen::onExit() {
    QZMainDataManager::sharedManager()->isSplashScreenShowing = false;
    Layer::onExit();
}

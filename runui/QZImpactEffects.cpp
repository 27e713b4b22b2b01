#include "runui/QZImpactEffects.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameScene.h"

namespace {

bool effectsShown = true;
float runningShakePoints = 0.0f;  // the strength of the shake last started

// The hero's own sprite is an invisible hit box whose opacity does not cascade: what shows of
// him are his children (his skeletons), so the blink dims those.
void setFigureOpacity(engine::Node* hero, uint8_t opacity) {
    for (engine::Node* child : hero->getChildren()) child->setOpacity(opacity);
}

}  // namespace

void QZImpactEffects::setShown(bool shown) { effectsShown = shown; }
bool QZImpactEffects::isShown() { return effectsShown; }

void QZImpactEffects::onHeroKilled() {
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr || !effectsShown) return;
    // A death during the revive's blink shows him whole.
    if (scene->characterManager != nullptr && scene->characterManager->character != nullptr) {
        QZCharacterSprite* hero = scene->characterManager->character;
        hero->stopActionByTag(kBlinkActionTag);
        setFigureOpacity(hero, 255);
    }
    strike(kDeathHit);
}

void QZImpactEffects::onShieldHit() {
    if (effectsShown) strike(kShieldHit);
}

void QZImpactEffects::strike(const Hit& hit) {
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr) return;
    if (engine::Node* previous = scene->getChildByTag(kFlashTag)) previous->removeFromParentAndCleanup(true);
    engine::Director* director = engine::Director::getInstance();
    engine::LayerColor* flash = engine::LayerColor::create(hit.flash);
    flash->setPosition(director->getVisibleOrigin());
    scene->addChild(flash, kFlashZOrder, kFlashTag);
    flash->runAction(engine::Sequence::create(
        {engine::FadeTo::create(hit.flashSeconds, 0),
         engine::CallFunc::create([flash] { flash->removeFromParentAndCleanup(true); })}));

    // A shake already running goes on unless this hit is stronger: a hit repeated frame after
    // frame must not keep restarting it at rest.
    if (scene->getActionByTag(kShakeActionTag) != nullptr && hit.shakePoints <= runningShakePoints) return;
    scene->stopActionByTag(kShakeActionTag);
    runningShakePoints = hit.shakePoints;
    engine::Action* shake = engine::Shake::create(hit.shakeSeconds, hit.shakePoints);
    shake->setTag(kShakeActionTag);
    scene->runAction(shake);
}

void QZImpactEffects::onHeroRevived(QZCharacterSprite* hero) {
    if (hero == nullptr || !effectsShown) return;
    hero->stopActionByTag(kBlinkActionTag);
    float half = kReviveBlinkSeconds / (2 * kBlinks);
    engine::Action* blink = engine::Repeat::create(
        engine::Sequence::create({engine::CallFunc::create([hero] { setFigureOpacity(hero, kBlinkOpacity); }),
                                  engine::DelayTime::create(half),
                                  engine::CallFunc::create([hero] { setFigureOpacity(hero, 255); }),
                                  engine::DelayTime::create(half)}),
        kBlinks);
    blink->setTag(kBlinkActionTag);
    hero->runAction(blink);
}

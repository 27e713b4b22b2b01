/*
 * Runs a monkey back and forth and turns it into a hit effect when it is defeated. The animation
 * is a child skeleton, while movement and facing belong to the monkey node itself, so swapping the
 * skeleton leaves the patrol untouched. Set the monkey's position before `addMonkeyAnimation`,
 * which derives the patrol height from it once.
 */
#include "world/QZMonkeyObstacle.h"

#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/scene/Director.h"
#include "engine/ui/SkeletonAnimation.h"
#include "run/QZPlayfield.h"
#include "runui/QZSoundManager.h"
#include "world/QKObstacleManager.h"

namespace {

constexpr int kSkeletonZOrder = 2;
constexpr float kSkeletonX = 0.5f, kSkeletonY = 0.1f;  // fractions of the monkey's size

}  // namespace

QZMonkeyObstacle::QZMonkeyObstacle() {
    isJumpDefeatable = false;
    obstacleTypeName = kTypeName;
}

QZMonkeyObstacle* QZMonkeyObstacle::create(const std::string& fileName) {
    auto* sprite = new QZMonkeyObstacle();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZMonkeyObstacle* QZMonkeyObstacle::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZMonkeyObstacle();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

void QZMonkeyObstacle::addMonkeyAnimation() {
    const engine::Size size = getContentSize();
    auto* skeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    skeleton->setAnimation(0, kRunAnimation, true);
    skeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    skeleton->setVisible(true);
    skeleton->setTag(kSkeletonTag);
    skeleton->setName(kSkeletonName);
    // Offsets follow the monkey's own content size: a 100 by 80 monkey puts the skeleton at (50,
    // 8).
    skeleton->setPosition(kSkeletonX * size.width, kSkeletonY * size.height);
    addChild(skeleton, kSkeletonZOrder);
    // Sets the facing for the first, rightward leg; the two turns in each cycle bring it back to
    // this value before the next one.
    setScaleX(-1.0f);

    const engine::Vec2 origin = QZPlayfield::origin();
    const float width = QZPlayfield::size().width;
    // Read once, before moving: a monkey placed at y 1000 patrols at 850 and drifts down to it
    // during its first leg. The targets are absolute, so later cycles do not sink further.
    const float y = kPatrolYFactor * getPositionY();
    runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveTo::create(kPatrolLegTime, engine::Vec2(origin.x + kPatrolRightX * width, y)),
        engine::CallFunc::create([this] { funCallToChangeFlipValOfMonkey(); }),
        engine::MoveTo::create(kPatrolLegTime, engine::Vec2(origin.x + kPatrolLeftX * width, y)),
        engine::CallFunc::create([this] { funCallToChangeFlipValOfMonkey(); }),
    })));
}

// Only exactly 1 turns into −1; any other scale becomes 1. A monkey scaled to −0.8 would lose its
// size at the first turn.
void QZMonkeyObstacle::funCallToChangeFlipValOfMonkey() { setScaleX(getScaleX() == 1.0f ? -1.0f : 1.0f); }

void QZMonkeyObstacle::monkeyCollideWithVelmaro() {
    // Erasing from `obstacles` can release a reference, and the rest of this method still uses the
    // monkey. Without a manager, the erase and the points are skipped but the effect and sound
    // still run.
    engine::RefPtr<QZMonkeyObstacle> keep = this;
    QKObstacleManager* manager = QKObstacleManager::current();
    if (manager != nullptr) manager->obstacles.eraseObject(this);
    setVisibleMonkeyDieAnim();
    // The position is in the parent's space, so the parent converts it for the score; a monkey
    // with no parent passes its own position as it is.
    engine::Vec2 world =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (manager != nullptr) manager->awardAdditionalScore(world, kDefeatPoints);
    QZSoundManager::create()->MonkeyKillSound();
}

void QZMonkeyObstacle::setVisibleMonkeyDieAnim() {
    // Finds the run skeleton by the tag `addMonkeyAnimation` gave it, so the two must keep using
    // the same tag.
    removeChildByTag(kSkeletonTag, true);
    addMonkeyDieAnim();
}

void QZMonkeyObstacle::addMonkeyDieAnim() {
    const engine::Size size = getContentSize();
    auto* effect = engine::SkeletonAnimation::createWithJsonFile(kDieJson, kDieAtlas, kSkeletonScale);
    // Plays once without looping; the node stays a child of the monkey afterwards and moves with
    // its patrol.
    effect->setAnimation(0, kDieAnimation, false);
    effect->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    effect->setPosition(kSkeletonX * size.width, kSkeletonY * size.height);
    addChild(effect, kSkeletonZOrder);
}

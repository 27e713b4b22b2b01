/*
 * Composes short engine actions into slides, bobs and pulses and starts them on the node it is
 * given. The functions keep no state and set no tags, and none stops an action already running, so
 * a repeated call adds to what is there. The slides, the bobs and the button pulse end by
 * themselves; the two tutorial pulses last until the node's actions are stopped.
 */
#include "world/QZNodeActions.h"

#include "engine/actions/Actions.h"

namespace {

constexpr float kSlideDuration = 1.0f;
constexpr float kSlidePeriod = 1.5f;
constexpr float kScaleXDuration = 0.3f;
constexpr float kFullScale = 1.0f;
constexpr uint8_t kFullOpacity = 255;

constexpr float kButtonPulseStep = 0.05f;
constexpr float kButtonPulseLow = 0.95f;
constexpr unsigned kButtonPulses = 2;
constexpr float kButtonFadeDuration = 0.3f;

constexpr float kBobDistance = 10.0f;
constexpr float kBobStep = 0.5f;
constexpr float kBobPeriod = 1.0f;

constexpr float kTutorialPulseStep = 0.9f;
constexpr float kTutorialPulseLow = 0.9f;
constexpr float kTutorialPulseHigh = 0.95f;
constexpr unsigned kTutorialPulsesPerCycle = 2;
constexpr float kTutorialFadeDuration = 0.5f;
constexpr float kTutorialObjectLow = 0.95f;

// Up (or down, for a negative distance) and back, the pair eased elastic-out.
void bob(engine::Node* node, float distance) {
    // The two relative moves cancel out, so the node ends where it began: +10 and then -10. The
    // easing wraps the whole pair, so it bends the timing of the full second and not of each half.
    auto* there = engine::MoveBy::create(kBobStep, engine::Vec2(0, distance));
    auto* back = engine::MoveBy::create(kBobStep, engine::Vec2(0, -distance));
    node->runAction(engine::EaseElasticOut::create(engine::Sequence::create({there, back}), kBobPeriod));
}

}  // namespace

void makeInvisibleReference(engine::Node* node) {
    node->setOpacity(0);
    // With cascading on, the children would take over the zero opacity and vanish too.
    node->setCascadeOpacityEnabled(false);
}

void moveEffectForNodeOnYaxis(engine::Node* node, float y) {
    // The x is read at the call, so the target lies straight above or below the node's present
    // place.
    auto* move = engine::MoveTo::create(kSlideDuration, engine::Vec2(node->getPositionX(), y));
    node->runAction(engine::EaseElasticOut::create(move, kSlidePeriod));
}

void moveEffectForNodeOnXaxis(engine::Node* node, float x) {
    auto* move = engine::MoveTo::create(kSlideDuration, engine::Vec2(x, node->getPositionY()));
    node->runAction(engine::EaseElasticOut::create(move, kSlidePeriod));
}

void scaleXForNode(engine::Node* node) {
    // Only x is collapsed; the one-value `ScaleTo` then drives both axes, so a y-scale other than
    // 1 is brought to 1 as well.
    node->setScaleX(0.0f);
    node->runAction(engine::ScaleTo::create(kScaleXDuration, kFullScale));
}

void scaleAndFadeEffectForBtn(engine::Node* node) {
    // Three steps of 0.05 s make 0.15 s, and two pulses 0.3 s, which is just the length of the
    // fade beside them. The pulse ends on full scale, so the button is left at 1.
    auto* pulse = engine::Sequence::create({engine::ScaleTo::create(kButtonPulseStep, kFullScale),
                                            engine::ScaleTo::create(kButtonPulseStep, kButtonPulseLow),
                                            engine::ScaleTo::create(kButtonPulseStep, kFullScale)});
    node->runAction(engine::Spawn::create({engine::Repeat::create(pulse, kButtonPulses),
                                           engine::FadeTo::create(kButtonFadeDuration, kFullOpacity)}));
}

void moveUpActionForNode(engine::Node* node) { bob(node, kBobDistance); }

void moveDownActionForNode(engine::Node* node) { bob(node, -kBobDistance); }

void scaleAndFadeEffectForTut(engine::Node* node) {
    auto* pulse = engine::Sequence::create({engine::ScaleTo::create(kTutorialPulseStep, kTutorialPulseLow),
                                            engine::ScaleTo::create(kTutorialPulseStep, kTutorialPulseHigh)});
    // One cycle is two pulses of 0.9 + 0.9 s, so 3.6 s. The fade is started as an action of its
    // own because an endless action has no duration to combine with a finite one.
    node->runAction(engine::RepeatForever::create(engine::Repeat::create(pulse, kTutorialPulsesPerCycle)));
    node->runAction(engine::FadeTo::create(kTutorialFadeDuration, kFullOpacity));
}

void scaleAndFadeEffectForTutObj(engine::Node* node) {
    // The pulse has no opening step to full scale: the node goes from whatever scale it has to
    // 0.95 first.
    auto* pulse = engine::Sequence::create({engine::ScaleTo::create(kTutorialPulseStep, kTutorialObjectLow),
                                            engine::ScaleTo::create(kTutorialPulseStep, kFullScale)});
    node->runAction(engine::RepeatForever::create(pulse));
}

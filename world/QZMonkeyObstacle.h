// QZMonkeyObstacle: a monkey running to and fro on a platform of the left wall.
//
// The patrol runs forever: 1 s to 0.85 of the visible width, turn, 1 s back to 0.05, turn, at
// 0.85 of the height it started from. Defeated by a jump (the collision test then counts it
// toward the super blast), it leaves `obstacles`, shows its hit effect and awards 20 bonus
// points; it keeps patrolling until its segment is recycled. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "world/QKObstacleSprite.h"

class QZMonkeyObstacle : public QKObstacleSprite {
public:
    static constexpr const char* kTypeName = "monkeyObstacle";
    static constexpr int kSkeletonTag = 111;
    static constexpr const char* kSkeletonName = "monkeyAnim";
    static constexpr const char* kSkeletonJson = "SpineAnimation/obstacles/Monkey/skeleton.json";
    static constexpr const char* kSkeletonAtlas = "SpineAnimation/obstacles/Monkey/skeleton.atlas";
    static constexpr const char* kRunAnimation = "Run";
    static constexpr const char* kDieJson = "SpineAnimation/obstacles/Monkey/monkeyDie/Monkey_Effect.json";
    static constexpr const char* kDieAtlas = "SpineAnimation/obstacles/Monkey/monkeyDie/Monkey_Effect.atlas";
    static constexpr const char* kDieAnimation = "animation";
    static constexpr float kSkeletonScale = 0.4f;
    // The patrol: seconds per leg, turning points as fractions of the visible width, height
    // as a fraction of the starting y.
    static constexpr float kPatrolLegTime = 1.0f;
    static constexpr float kPatrolRightX = 0.85f;
    static constexpr float kPatrolLeftX = 0.05f;
    static constexpr float kPatrolYFactor = 0.85f;
    static constexpr int kDefeatPoints = 20;

    static QZMonkeyObstacle* create(const std::string& fileName);
    static QZMonkeyObstacle* createWithSpriteFrame(engine::SpriteFrame* frame);

    // The run skeleton, the facing and the endless patrol from the current position.
    void addMonkeyAnimation();
    // Turns the monkey round (x-scale 1 ↔ −1).
    void funCallToChangeFlipValOfMonkey();
    // Defeated: out of `obstacles`, the hit effect, 20 bonus points, the kill sound.
    void monkeyCollideWithVelmaro() override;
    void setVisibleMonkeyDieAnim();
    void addMonkeyDieAnim();

private:
    QZMonkeyObstacle();
};

// QZVillainObstacle: a villain holding a girl, on a left-wall platform or, one time in 20, in
// a crane.
//
// Defeated by a jump (or under the shield or a power-up) it leaves `obstacles`, shows its hit
// effect and starts the wingy heart through the obstacle manager's villain tracker (unless a
// major power-up or the hearty heart runs). No score is awarded. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/SkeletonAnimation.h"
#include "world/QKObstacleSprite.h"

class QZVillainObstacle : public QKObstacleSprite {
public:
    static constexpr const char* kTypeName = "villainObstacle";
    static constexpr int kSkeletonTag = 151;
    static constexpr int kHitEffectTag = 154;
    static constexpr const char* kSkeletonJson = "SpineAnimation/obstacles/VillianWithGirl/Villain_Girl.json";
    static constexpr const char* kSkeletonAtlas =
        "SpineAnimation/obstacles/VillianWithGirl/Villain_Girl.atlas";
    static constexpr const char* kHitJson =
        "SpineAnimation/obstacles/VillianWithGirl/HitEffect/Hit_Effect.json";
    static constexpr const char* kHitAtlas =
        "SpineAnimation/obstacles/VillianWithGirl/HitEffect/Hit_Effect.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr float kSkeletonScale = 0.3f;
    // The skeleton's z-order while the tutorial runs.
    static constexpr int kTutorialZOrder = 5;

    static QZVillainObstacle* create(const std::string& fileName);
    static QZVillainObstacle* createWithSpriteFrame(engine::SpriteFrame* frame);

    void addVillainAnimation();
    // Defeated: the punch, out of `obstacles`, the hit effect, then the wingy heart.
    void villainCollideWithVelmaro() override;
    void setVisiblevillainDieAnim();
    void addVillainDieAnim();

    engine::SkeletonAnimation* villainSkeleton = nullptr;  // non-owning: a child

private:
    QZVillainObstacle();
};

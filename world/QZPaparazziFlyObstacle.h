// QZPaparazziFlyObstacle: the flying paparazzi ("BanditOne"), a knife villain that flies
// diagonally down across the screen.
//
// It hangs on the run scene (not on a wall) and joins the obstacle manager's `obstacles` when
// it is created. It starts beside a stand on the wall the last pattern position named, shows
// the stand for 0.1 s, then flies to the far lower corner in 1.3 / wallSpeed + 1 s (a slower
// wall gives a longer flight) and removes itself. Touched in the air it falls straight down
// (`colideWithVelmaro`); other defeats remove it at once. Skeleton and stand links are
// non-owning: the skeletons are children, the stand a child of a wall segment.
// Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/SkeletonAnimation.h"
#include "world/QKObstacleSprite.h"

class QZPaparazziFlyObstacle : public QKObstacleSprite {
public:
    static constexpr const char* kNodeName = "BanditOne";
    // Tag of the flight sequence.
    static constexpr int kFlightActionTag = 130;
    static constexpr const char* kSkeletonJson =
        "SpineAnimation/obstacles/paparazziFly/knifeVillian/Villian.json";
    static constexpr const char* kSkeletonAtlas =
        "SpineAnimation/obstacles/paparazziFly/knifeVillian/Villian.atlas";
    static constexpr const char* kFlyAnimation = "Fly";
    static constexpr const char* kDieAnimation = "Die";
    static constexpr float kSkeletonScale = 0.5f;
    static constexpr const char* kStandFrame = "PaparaziStand.png";
    // Seconds: before the flight starts (twice: construction, then the flight's own delay), the
    // z-order step, the fall after a defeat.
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kZOrderStepDelay = 0.2f;
    static constexpr float kFallTime = 0.8f;
    static constexpr float kFlightExtraTime = 1.0f;
    static constexpr int kDefeatPoints = 20;

    static QZPaparazziFlyObstacle* create(const std::string& fileName);
    static QZPaparazziFlyObstacle* createWithSpriteFrame(engine::SpriteFrame* frame);

    // Seconds the flight takes: `timeFactor` / `wallSpeed` + 1.
    static float flightDuration(float timeFactor, float wallSpeed);

    // Places the flyer on the run scene and its stand on the upper wall segment.
    void positioningAndFlipActionForAuntySprite();
    void addingFlyingPaparazziAnimation();
    void moveActionForFlyingPaparazzi();
    // Does nothing (its step keeps the flight's timing).
    void changezOrderOfFlyingPaparazzi();
    // The end of the flight: out of `obstacles` and off the scene.
    void removeFlyingPaparazziAfterMove() override;
    // Touched in the air: the fall, 20 bonus points, the hit sound.
    void colideWithVelmaro() override;
    void addDieAnimationAndMove();

    engine::SkeletonAnimation* flySkeleton = nullptr;  // non-owning: a child
    engine::SkeletonAnimation* dieSkeleton = nullptr;  // non-owning: a child
    QKObstacleSprite* standSprite = nullptr;           // non-owning: a child of a wall segment

private:
    QZPaparazziFlyObstacle();
    // The rest of construction, once the sprite is initialised.
    bool joinRun(bool initialised);
};

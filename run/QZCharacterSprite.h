// QZCharacterSprite: the hero node.
//
// The node itself is invisible (its frame is only the hit box); what shows are its skeletal
// animation children, built at construction: running (shown) and jumping (hidden). Movement,
// touches, footsteps and the power-up visuals belong to the hero's own behaviour.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/content/SpriteFrame.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"

class QZCharacterSprite : public engine::Sprite {
public:
    // The top-level key of the character animation file.
    static constexpr const char* kCharacterKey = "Torvo";
    // Skeleton files and layout of the two animations built at construction.
    static constexpr const char* kRunJson = "SpineAnimation/velmaro/velmaroRun/skeleton.json";
    static constexpr const char* kRunAtlas = "SpineAnimation/velmaro/velmaroRun/skeleton.atlas";
    static constexpr const char* kJumpJson = "SpineAnimation/velmaro/velmaroJump/Jump.json";
    static constexpr const char* kJumpAtlas = "SpineAnimation/velmaro/velmaroJump/Jump.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr float kSkeletonScale = 0.4f;
    static constexpr int kAnimationZOrder = 2;
    static constexpr float kRunOffsetInWalls = 1.2f;   // x of the run animation, in wall widths
    static constexpr float kJumpOffsetInWalls = 1.3f;  // x of the jump animation, in wall widths
    static constexpr float kJumpOffsetY = 50.0f;
    // Tag of the footstep loop on the hero node.
    static constexpr int kFootstepActionTag = 104;

    // The hero from a frame of the sprite-frame cache: constructs (building the animations),
    // then initialises as a sprite with `frame`, which replaces any frame set before.
    static QZCharacterSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    // Stops the footstep loop.
    void stopVelmaroFootsound();

    bool isOnWall = true;      // on a wall; false from the tap until the landing
    bool isOnLeftSide = true;  // the wall he is on (during a jump: the one he left)
    std::string characterKey = kCharacterKey;
    std::string animationKey;
    std::string animationName, jsonName, atlasName, runAnimationName;
    engine::ValueMap characterAnimations;
    engine::SkeletonAnimation* runAnimation = nullptr;   // non-owning: a child
    engine::SkeletonAnimation* jumpAnimation = nullptr;  // non-owning: a child
    engine::SkeletonAnimation* dieAnimation = nullptr;   // non-owning: a child once he died

private:
    QZCharacterSprite();
    void addingTheChacterRunAninmation();
    void addingTheChacterJumpAninmation();
    // A skeleton child of the hero, anchored at its bottom-left corner.
    engine::SkeletonAnimation* addSkeleton(const char* json, const char* atlas, engine::Vec2 position);
};

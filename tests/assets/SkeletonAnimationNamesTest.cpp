// Every skeleton carries the animations the game plays on it, with a duration, and draws as
// textured triangles that move as it plays, with no caption and nothing logged.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/assets/BuiltAssetsTest.h"

namespace assetstest {
namespace {

struct Played {
    const char* skeleton;
    std::vector<const char*> animations;
};

// The names the game's code passes to setAnimation for each skeleton it creates.
const Played kPlayed[] = {
    {"SpineAnimation/velmaro/velmaroRun/skeleton", {"animation"}},
    {"SpineAnimation/velmaro/velmaroJump/Jump", {"animation"}},
    {"SpineAnimation/powerUpAnim/shield/Glow", {"animation"}},
    {"SpineAnimation/obstacles/Happy Girl/Happy_Girl", {"animation"}},
    {"SpineAnimation/powerUpsIcon/shield/Shield", {"animation"}},
    {"SpineAnimation/obstacles/LaserMan/LaserMan/Laser Villain", {"animation"}},
    {"SpineAnimation/obstacles/paparazziFly/knifeVillian/Villian", {"Fly", "Die"}},
    {"SpineAnimation/obstacles/Monkey/skeleton", {"Run"}},
    {"SpineAnimation/obstacles/Monkey/monkeyDie/Monkey_Effect", {"animation"}},
    {"SpineAnimation/obstacles/VillianWithGirl/Villain_Girl", {"animation"}},
    {"SpineAnimation/obstacles/VillianWithGirl/HitEffect/Hit_Effect", {"animation"}},
    {"SpineAnimation/obstacles/Aunty_Belen/Aunty_Belen", {"animation"}},
    {"SpineAnimation/obstacles/ThiefAunty/Thief/Thief", {"Jump"}},
    {"SpineAnimation/obstacles/Aunty_Love/Aunty_Throwing", {"animation"}},
    {"SpineAnimation/obstacles/Brick/Brick", {"animation"}},
    {"SpineAnimation/CrazyFemaleFans/idle/skeleton", {"animation"}},
    {"SpineAnimation/CrazyFemaleFans/hearts/Hearts", {"animation"}},
    {"SpineAnimation/CrazyFemaleFans/flash/skeleton", {"animation"}},
    {"SpineAnimation/Miltiplayer/Multiplayer", {"animation"}},
    {"SpineAnimation/Bird/Bird", {"2", "3", "5"}},
    {"SpineAnimation/obstacles/BrickNotification/Brick_Notification", {"animation"}},
    {"SpineAnimation/MainScreen/skeleton", {"animation"}},
};

class SkeletonAnimationNamesTest : public BuiltAssetsTest {};

TEST_F(SkeletonAnimationNamesTest, EverySkeletonHasTheAnimationsTheGamePlays) {
    for (const Played& played : kPlayed) {
        const std::string base = played.skeleton;
        engine::RefPtr<engine::SkeletonAnimation> skeleton(
            engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 0.4f));
        ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base << " does not load";
        for (const char* name : played.animations) {
            EXPECT_TRUE(skeleton->hasAnimation(name)) << base << " lacks \"" << name << "\"";
            EXPECT_GT(skeleton->getAnimationDuration(name), 0.0f)
                << base << " \"" << name << "\" has no length";
        }
    }
}

TEST_F(SkeletonAnimationNamesTest, EverySkeletonDrawsTexturedTrianglesThatMove) {
    for (const Played& played : kPlayed) {
        const std::string base = played.skeleton;
        engine::RefPtr<engine::SkeletonAnimation> skeleton(
            engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 0.4f));
        ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base;
        skeleton->setAnimation(0, played.animations[0], true);
        skeleton->update(0.05f);
        engine::DrawList before, after;
        skeleton->draw(before, engine::AffineTransform::identity(), 255);
        skeleton->update(0.1f);
        skeleton->draw(after, engine::AffineTransform::identity(), 255);
        ASSERT_FALSE(before.commands().empty()) << base << " draws nothing";
        for (const engine::DrawCommand& command : before.commands()) {
            EXPECT_EQ(command.kind, engine::DrawCommand::Kind::Triangles) << base;
            EXPECT_NE(command.texture, nullptr) << base;
            EXPECT_TRUE(command.text.empty()) << base << " draws a caption";
        }
        bool moved = before.vertices().size() != after.vertices().size();
        for (std::size_t i = 0; !moved && i < before.vertices().size(); ++i)
            moved = before.vertices()[i].position != after.vertices()[i].position ||
                    before.vertices()[i].color != after.vertices()[i].color;
        EXPECT_TRUE(moved) << base << " does not move";
    }
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u)
        << "nothing skipped, missing or malformed";
}

}  // namespace
}  // namespace assetstest

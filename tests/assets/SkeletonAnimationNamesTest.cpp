// Every skeleton carries the animations the game plays on it, with a duration, and draws as
// textured triangles that move as it plays, with no caption and nothing logged. Each is an
// articulated figure: its parts are regions of its own page, and each animation moves bones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/skeleton/Pose.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/assets/BuiltAssetsTest.h"

namespace assetstest {
namespace {

// One skeleton and the animations to check on it. The path has no extension: the tests append
// ".json" and ".atlas" to the same base, so both files must share a folder and a name.
struct Played {
    const char* skeleton;
    // Never empty, and the order matters: the drawing test plays only the first entry, while the
    // name and bone tests go through the whole list.
    std::vector<const char*> animations;
};

// The names the game's code passes to setAnimation for each skeleton it creates.
const Played kPlayed[] = {
    {"SpineAnimation/velmaro/velmaroRun/skeleton", {"animation", "land"}},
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
        // A skeleton object can exist and still be empty, so both are checked before anything is
        // asked of it. The assertion ends the whole test, leaving later skeletons unchecked.
        ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base << " does not load";
        for (const char* name : played.animations) {
            EXPECT_TRUE(skeleton->hasAnimation(name)) << base << " lacks \"" << name << "\"";
            // A length above zero also matters to movedBones, which steps by a fraction of the
            // duration and would never advance with zero.
            EXPECT_GT(skeleton->getAnimationDuration(name), 0.0f)
                << base << " \"" << name << "\" has no length";
        }
    }
}

// Draws each skeleton twice, 0.1 s of play apart, and compares the two vertex lists. Only the
// first animation of each entry is played.
TEST_F(SkeletonAnimationNamesTest, EverySkeletonDrawsTexturedTrianglesThatMove) {
    for (const Played& played : kPlayed) {
        const std::string base = played.skeleton;
        engine::RefPtr<engine::SkeletonAnimation> skeleton(
            engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 0.4f));
        ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base;
        skeleton->setAnimation(0, played.animations[0], true);
        skeleton->update(0.05f);
        // Two separate lists, so that the first drawing is still there to compare after the
        // second.
        engine::DrawList before, after;
        // Both draws use the identity transform and an opacity of 255, so a difference between
        // them comes from the skeleton and not from its placement.
        skeleton->draw(before, engine::AffineTransform::identity(), 255);
        skeleton->update(0.1f);
        skeleton->draw(after, engine::AffineTransform::identity(), 255);
        ASSERT_FALSE(before.commands().empty()) << base << " draws nothing";
        for (const engine::DrawCommand& command : before.commands()) {
            EXPECT_EQ(command.kind, engine::DrawCommand::Kind::Triangles) << base;
            EXPECT_NE(command.texture, nullptr) << base;
            EXPECT_TRUE(command.text.empty()) << base << " draws a caption";
        }
        // A changed vertex count already counts as movement. It also keeps the loop below in
        // bounds: the loop runs only when both lists have the same length, so one index serves
        // both.
        bool moved = before.vertices().size() != after.vertices().size();
        // A colour change is enough, so a figure that only fades or flashes passes here; the bone
        // test further down is the one that demands motion.
        for (std::size_t i = 0; !moved && i < before.vertices().size(); ++i)
            moved = before.vertices()[i].position != after.vertices()[i].position ||
                    before.vertices()[i].color != after.vertices()[i].color;
        EXPECT_TRUE(moved) << base << " does not move";
    }
    // Checked once after the loop, so a warning from any of the skeletons fails the test without
    // naming which one.
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u)
        << "nothing skipped, missing or malformed";
}

// Does not check the result; callers must test for null and for an empty skeleton before using it.
engine::RefPtr<engine::SkeletonAnimation> load(const std::string& base) {
    return engine::RefPtr<engine::SkeletonAnimation>(
        engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 0.4f));
}

// Checks the atlas in two steps: first that each page's texture has the size the atlas states,
// then that each part's region fits within that stated size.
TEST_F(SkeletonAnimationNamesTest, EveryPartIsARegionInsideItsLoadedPage) {
    for (const Played& played : kPlayed) {
        const std::string base = played.skeleton;
        engine::RefPtr<engine::SkeletonAnimation> skeleton = load(base);
        ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base;
        const engine::skeleton::SkeletonData& data = skeleton->getPose()->data();
        // A figure drawn as one whole picture would have a single attachment and fail here.
        EXPECT_GE(data.attachments.size(), 2u) << base << " is not made of parts";
        for (const engine::skeleton::AtlasPage& page : data.atlas->pages) {
            ASSERT_TRUE(page.texture) << base << ": page " << page.name << " not loaded";
            // The bounds check below relies on the page's stated size, so it means something only
            // if the loaded image really has that size.
            EXPECT_EQ(page.texture->getContentSize().width, page.width) << base << " " << page.name;
            EXPECT_EQ(page.texture->getContentSize().height, page.height) << base << " " << page.name;
        }
        for (const engine::skeleton::Attachment& attachment : data.attachments) {
            // Must come before the region is dereferenced on the next line.
            ASSERT_NE(attachment.region, nullptr) << base << ": \"" << attachment.path << "\" is no region";
            const engine::skeleton::AtlasRegion& region = *attachment.region;
            // A region holds its page as an index into the atlas's page list.
            const engine::skeleton::AtlasPage& page = data.atlas->pages[region.page];
            // A region may touch the page's edge but not cross it: on a page 128 wide, x 100 with
            // width 28 ends at 128 and passes, while width 29 fails. Empty regions fail too.
            EXPECT_TRUE(region.width > 0 && region.height > 0 && region.x >= 0 && region.y >= 0 &&
                        region.x + region.width <= page.width && region.y + region.height <= page.height)
                << base << ": \"" << region.name << "\" lies outside its page";
        }
    }
}

// Bones whose world transform differs at some point of the animation from its start.
std::size_t movedBones(engine::SkeletonAnimation& skeleton, const char* animation) {
    const float duration = skeleton.getAnimationDuration(animation);
    skeleton.setAnimation(0, animation, true);
    // Advances no time, so the pose copied next is that of the animation's start.
    skeleton.update(0.0f);
    // A copy, not a reference, since the updates below change the skeleton's pose and the start
    // must stay as it was.
    const std::vector<engine::skeleton::BonePose> start = skeleton.getPose()->bones;
    std::vector<bool> moved(start.size(), false);
    const int kSamples = 12;
    // Takes 11 samples, leaving out the twelfth, which would fall on the loop point where the pose
    // may be back at its start. For a 1.2 s animation they lie at 0.1, 0.2 and so on up to 1.1 s.
    for (int sample = 1; sample < kSamples; ++sample) {
        skeleton.update(duration / kSamples);
        const std::vector<engine::skeleton::BonePose>& now = skeleton.getPose()->bones;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Sums the absolute changes of all six transform values, so opposite changes cannot
            // cancel out. These are world values, so a bone carried along by its parent counts as
            // moved too.
            const float change = std::fabs(now[i].a - start[i].a) + std::fabs(now[i].b - start[i].b) +
                                 std::fabs(now[i].c - start[i].c) + std::fabs(now[i].d - start[i].d) +
                                 std::fabs(now[i].worldX - start[i].worldX) +
                                 std::fabs(now[i].worldY - start[i].worldY);
            // Once set, the mark stays, so a bone that swings out and returns still counts. The
            // threshold applies to the sum: shifts of 0.004 in both worldX and worldY give 0.008
            // and do not count, while 0.006 in both gives 0.012 and does.
            moved[i] = moved[i] || change > 0.01f;
        }
    }
    std::size_t count = 0;
    for (bool bone : moved) count += bone ? 1 : 0;
    return count;
}

TEST_F(SkeletonAnimationNamesTest, EveryAnimationMovesTheFiguresBones) {
    for (const Played& played : kPlayed) {
        const std::string base = played.skeleton;
        for (const char* animation : played.animations) {
            // Loaded afresh for each animation, so no pose or playing track carries over from the
            // one before.
            engine::RefPtr<engine::SkeletonAnimation> skeleton = load(base);
            ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base;
            const std::size_t bones = skeleton->getPose()->bones.size();
            EXPECT_GE(bones, 3u) << base << " is a single piece";
            // Parts move against each other: more than the root and one bone carrying all.
            EXPECT_GE(movedBones(*skeleton, animation), std::min<std::size_t>(bones - 1, 3))
                << base << " \"" << animation << "\" hardly moves";
        }
    }
}

}  // namespace
}  // namespace assetstest

// Where the wall objects land, from the placement formulas of the run and the sizes of the
// shipped frames: every obstacle on a wall reaches the hero running on that wall and not the
// hero on the other one, and the art drawn covers the boxes that collide.
//
// Only horizontal extents are compared for wall objects: they scroll down through the hero's
// height, so any two that overlap across have a moment where they meet.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/content/FileUtils.h"
#include "engine/content/Texture2D.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/assets/BuiltAssetsTest.h"
#include "tests/assets/LayoutBox.h"

namespace assetstest {
namespace {

constexpr float kScreenWidth = 768.0f, kScreenHeight = 1212.0f;
constexpr float kHeroY = 350.0f;

class WallObjectLayoutTest : public BuiltAssetsTest {
protected:
    void SetUp() override {
        BuiltAssetsTest::SetUp();
        loadAllSheets();
        wall = frameSize("leftPath.png").width;
        ref = frameSize("ninjaRef.png");
        ball = frameSize("rollingBlackImg.png");
    }

    // A segment's left edge in the world: anchored at its bottom centre, 0.3 of its width in.
    float leftSegmentOrigin() const { return 0.3f * wall - 0.5f * wall; }
    float rightSegmentOrigin() const { return kScreenWidth - 0.3f * wall - 0.5f * wall; }
    // The hero's box on each wall: his reference frame at his position (the collision test
    // replaces the box's origin with the position, so on the right wall it reaches into it).
    LayoutBox leftHero() const { return LayoutBox::anchored(0.8f * wall, kHeroY, ref, 0, 0); }
    LayoutBox rightHero() const { return LayoutBox::anchored(kScreenWidth - 0.8f * wall, kHeroY, ref, 0, 0); }
    // Collectibles are tested against the right-wall box widened to twice its width leftwards.
    LayoutBox rightHeroForCollectibles() const {
        LayoutBox box = rightHero();
        box.left -= ref.width;
        return box;
    }

    float wall = 0;
    engine::Size ref, ball;
};

TEST_F(WallObjectLayoutTest, WallsCoverTheScreenAndLeaveTheShaftOpen) {
    const engine::Size left = frameSize("leftPath.png"), right = frameSize("rightPath.png");
    EXPECT_EQ(left.width, right.width);
    EXPECT_EQ(left.height, right.height);
    EXPECT_GE(left.height, kScreenHeight) << "a wall segment must be at least one screen tall";
    EXPECT_FALSE(leftHero().overlapsX(rightHero())) << "the two walls' heroes must not touch";
    EXPECT_LT(leftHero().right, kScreenWidth / 2);
}

struct WallObject {
    const char* name;
    // The object's collision box on the left wall and on the right wall.
    std::function<LayoutBox(bool left)> box;
};

TEST_F(WallObjectLayoutTest, EveryWallObjectMeetsTheHeroOnItsOwnWallOnly) {
    const engine::Size zone = frameSize("10.png"), token = frameSize("multiplierIcon.png");
    const float w = wall, N = ref.width, leftEdge = leftSegmentOrigin(), rightEdge = rightSegmentOrigin();
    const WallObject objects[] = {
        {"ad board zone",
         [&](bool left) {
             const float x = left ? leftEdge + 1.7f * w : rightEdge - 0.7f * w;
             return LayoutBox::anchored(x, 0, zone, 0.5f, 0.5f);
         }},
        {"crane",
         [&](bool left) {
             const float x = left ? leftEdge + 0.8f * w : rightEdge + 0.2f * w;
             return LayoutBox::anchored(x, 0, ref, 0.5f, 0.5f);
         }},
        {"standing paparazzi's zone",
         [&](bool left) {
             // Zone at (-0.95 N, 20) in the paparazzi, who is mirrored on the left wall; on
             // the right wall it is 1.7 N wide from -1.5 N, to meet a jump from the left.
             if (left) {
                 const float p = leftEdge + w;
                 return LayoutBox::span(p - 0.05f * N, p + 0.95f * N);
             }
             const float p = rightEdge - 0.05f * w;
             return LayoutBox::span(p - 1.5f * N, p + 0.2f * N);
         }},
        {"sliding brick",
         [&](bool left) {
             return LayoutBox::anchored(left ? 0.8f * w : kScreenWidth - 2.3f * w, 0, ref, 0, 0);
         }},
        {"shield pickup",
         [&](bool left) {
             const float x = left ? leftEdge + w / 2 + 0.6f * N : rightEdge + w / 2 - 0.65f * N;
             return LayoutBox::anchored(x, 0, ref, 0.5f, 0.5f);
         }},
        {"crazy fan",
         [&](bool left) {
             // Mirrored on the right wall: the box reaches leftwards from its position.
             return left ? LayoutBox::anchored(leftEdge + 0.05f * w, 0, ref, 0, 0)
                         : LayoutBox::anchored(rightEdge + 0.95f * w, 0, ref, 1, 0);
         }},
        {"multiplier token",
         [&](bool left) {
             const float x = left ? leftEdge + w + token.width / 2 : rightEdge + 0.8f * w - token.width;
             return LayoutBox::anchored(x, 0, token, 0.5f, 0.5f);
         }},
    };
    for (const WallObject& object : objects) {
        const LayoutBox left = object.box(true), right = object.box(false);
        const bool collectible = std::string(object.name) == "multiplier token";
        const LayoutBox ownRight = collectible ? rightHeroForCollectibles() : rightHero();
        EXPECT_TRUE(left.overlapsX(leftHero()))
            << object.name << " on the left wall " << left << " misses the hero " << leftHero();
        EXPECT_TRUE(right.overlapsX(ownRight))
            << object.name << " on the right wall " << right << " misses the hero " << ownRight;
        EXPECT_FALSE(left.overlapsX(rightHero()))
            << object.name << " on the left wall reaches the right wall";
        EXPECT_FALSE(right.overlapsX(leftHero()))
            << object.name << " on the right wall reaches the left wall";
    }
}

TEST_F(WallObjectLayoutTest, TheLaserCrossesToTheOtherWallAndItsFlashShowsIt) {
    const engine::Size light = frameSize("semiTrnas.png"), flash = frameSize("LazerLight.png");
    const float N = ref.width;
    // The light hangs at (-0.87 of the screen width, 0.85 N high) in the camera, whose origin is
    // the paparazzi's; the flash's right end is at -0.7 N, drawn at half its height at 1.1 N high.
    const float rightP = rightSegmentOrigin() - 0.05f * wall, leftP = leftSegmentOrigin() + wall;
    const float lightStart = -0.87f * kScreenWidth;
    const LayoutBox fromRight = LayoutBox::span(rightP + lightStart, rightP + lightStart + light.width);
    const LayoutBox fromLeft = LayoutBox::span(leftP - lightStart - light.width, leftP - lightStart);
    EXPECT_TRUE(fromRight.overlapsX(leftHero())) << "the right paparazzi's laser " << fromRight;
    EXPECT_FALSE(fromRight.overlapsX(rightHero())) << "the right paparazzi's laser hits his own wall";
    EXPECT_TRUE(fromLeft.overlapsX(rightHero())) << "the left paparazzi's laser " << fromLeft;
    EXPECT_FALSE(fromLeft.overlapsX(leftHero())) << "the left paparazzi's laser hits his own wall";

    const LayoutBox flashFromRight = LayoutBox::span(rightP - 0.7f * N - flash.width, rightP - 0.7f * N);
    EXPECT_TRUE(flashFromRight.containsX(fromRight))
        << "the flash " << flashFromRight << " hides part of the laser";
    const float lightBottom = 0.85f * ref.height, lightTop = lightBottom + light.height;
    const float flashCentre = 1.1f * ref.height, flashHalf = 0.5f * flash.height / 2;
    EXPECT_LE(flashCentre - flashHalf, lightBottom);
    EXPECT_GE(flashCentre + flashHalf, lightTop);
}

TEST_F(WallObjectLayoutTest, TheMonkeyPatrolsFromWallToWallOnItsBridge) {
    const engine::Size bridge = frameSize("bridge.png");
    const float platform = leftSegmentOrigin() + wall / 1.5f;
    const LayoutBox nearLeft = LayoutBox::anchored(platform + 0.05f * kScreenWidth, 0, ball, 0.5f, 0.5f);
    const LayoutBox nearRight = LayoutBox::anchored(platform + 0.85f * kScreenWidth, 0, ball, 0.5f, 0.5f);
    EXPECT_TRUE(nearLeft.overlapsX(leftHero())) << "the monkey turns at " << nearLeft;
    EXPECT_TRUE(nearRight.overlapsX(rightHero())) << "the monkey turns at " << nearRight;
    EXPECT_GE(platform + bridge.width, nearRight.right) << "the monkey runs off its bridge";
}

TEST_F(WallObjectLayoutTest, DrawnArtCoversTheBoxesThatCollide) {
    const engine::Size zone = frameSize("10.png"), crane = frameSize("Crane.png"),
                       window = frameSize("window.png");
    // The ad board hangs in its invisible zone: at 0.9 of it on the left, 0.18 on the right.
    for (const auto& [image, at] :
         {std::pair{"IPAD/AdBoard.png", 0.9f}, std::pair{"IPAD/AdBoardRight.png", 0.18f}}) {
        engine::RefPtr<engine::Texture2D> board(
            engine::Texture2D::createWithFile(engine::FileUtils::shared().fullPathForFilename(image)));
        ASSERT_TRUE(board) << image;
        const LayoutBox art =
            LayoutBox::anchored(at * zone.width, 0.5f * zone.height, board->getContentSize(), 0.5f, 0.5f);
        EXPECT_TRUE(art.contains(LayoutBox::anchored(0, 0, zone, 0, 0))) << image << " " << art;
    }
    EXPECT_TRUE(LayoutBox::anchored(0, 0, crane, 0, 0).contains(LayoutBox::anchored(0, 0, ref, 0, 0)))
        << "the crane art starts at its root's corner and must cover the root";
    EXPECT_TRUE(
        LayoutBox::anchored(0, 0, window, 0.5f, 0.5f).contains(LayoutBox::anchored(0, 0, ref, 0.5f, 0.5f)))
        << "a fan's window must cover the fan";

    // Skeletons the game leaves at their default anchor: their box in the parent's space.
    struct Covering {
        const char* skeleton;
        float scale;
        float x, y;  // where the game puts it in its parent
        LayoutBox covered;
    };
    const Covering coverings[] = {
        {"SpineAnimation/powerUpsIcon/shield/Shield", 0.6f, ref.width / 2, ref.height / 2,
         LayoutBox::anchored(0, 0, ref, 0, 0)},
        {"SpineAnimation/powerUpAnim/shield/Glow", 0.4f, 55, 20, LayoutBox::anchored(0, 0, ref, 0, 0)},
        {"SpineAnimation/powerUpAnim/superBlast/SuperBlast", 0.35f, ref.width / 2, ref.height / 2,
         LayoutBox::anchored(0, 0, ref, 0, 0)},
    };
    for (const Covering& c : coverings) {
        const std::string base = c.skeleton;
        engine::RefPtr<engine::SkeletonAnimation> skeleton(
            engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", c.scale));
        ASSERT_TRUE(skeleton && !skeleton->isEmpty()) << base;
        const LayoutBox art = LayoutBox::anchored(c.x, c.y, skeleton->getContentSize(),
                                                  skeleton->getAnchorPoint().x, skeleton->getAnchorPoint().y);
        EXPECT_TRUE(art.contains(c.covered)) << base << " draws " << art << " over " << c.covered;
    }
}

}  // namespace
}  // namespace assetstest

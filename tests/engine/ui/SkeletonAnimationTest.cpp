/*
 * Loads a small skeleton from JSON and atlas files and checks its size, its playback and its drawn
 * geometry. Animations are set or queued on numbered tracks; update moves the tracks on by the
 * elapsed time multiplied by the time scale, and draw turns the resulting pose into textured
 * triangles. Time is passed in by hand, so the expected track times follow from plain sums. The
 * last tests cover unknown animation names and unreadable files, which are logged and leave a node
 * that can still be called.
 */
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::SkeletonAnimation;
using uitest::dataPath;

class SkeletonAnimationTest : public uitest::UiTest {
protected:
    SkeletonAnimation* hero(float scale = 0.4f) {
        return SkeletonAnimation::createWithJsonFile(dataPath("hero.json"), dataPath("hero.atlas"), scale);
    }
};

TEST_F(SkeletonAnimationTest, SizeAndAnchorComeFromTheFileAndTheScale) {
    SkeletonAnimation* skeleton = hero(0.4f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(skeleton->isEmpty());
    // The unscaled skeleton is 100 × 200, so a scale of 0.4 gives 40 × 80.
    EXPECT_FLOAT_EQ(skeleton->getContentSize().width, 40.0f);
    EXPECT_FLOAT_EQ(skeleton->getContentSize().height, 80.0f);
    EXPECT_EQ(skeleton->getAnchorPoint(), engine::Vec2(0.5f, 0.0f)) << "the root bone sits at the position";
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration("Jump"), 0.5f);
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration("Idle"), 0.0f);
    EXPECT_EQ(skeleton->getAnimationNames().size(), 3u);
}

TEST_F(SkeletonAnimationTest, TheRootStaysAtThePositionWhateverAnchorIsSet) {
    SkeletonAnimation* skeleton = hero(0.4f);
    ASSERT_NE(skeleton, nullptr);
    skeleton->setPosition(100.0f, 50.0f);
    // The box is 40 × 80 with the root at the middle of its bottom edge: x from 80 to 120, y from
    // 50 to 130. Changing the anchor must not shift it, unlike for a node placed by its anchor.
    engine::Rect before = skeleton->getBoundingBox();
    for (engine::Vec2 anchor :
         {engine::Vec2(0.0f, 0.0f), engine::Vec2(0.5f, 0.5f), engine::Vec2(1.0f, 1.0f)}) {
        skeleton->setAnchorPoint(anchor);
        EXPECT_EQ(skeleton->getBoundingBox(), before) << anchor.x << "," << anchor.y;
    }
    EXPECT_FLOAT_EQ(before.getMidX(), 100.0f);
    EXPECT_FLOAT_EQ(before.getMinY(), 50.0f);
}

TEST_F(SkeletonAnimationTest, TimeAdvancesByTheTimeScaleAndLoopsWrap) {
    SkeletonAnimation* skeleton = hero();
    std::vector<std::string> completions;
    skeleton->setCompleteListener([&](int track, const std::string& name) {
        completions.push_back(std::to_string(track) + ":" + name);
    });
    ASSERT_TRUE(skeleton->setAnimation(0, "animation", true));
    ASSERT_TRUE(skeleton->setAnimation(1, "Jump", false));
    skeleton->setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(skeleton->getTimeScale(), 0.5f);
    skeleton->update(2.5f);  // 1.25 s of animation time
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(0), 1.25f);
    // The looping animation lasts 1 s, so 1.25 s on the track is 0.25 s into the second pass.
    // Track time keeps growing, while animation time wraps.
    EXPECT_NEAR(skeleton->getAnimationTime(0), 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(skeleton->getAnimationTime(1), 0.5f) << "a one-shot holds its end";
    EXPECT_TRUE(skeleton->isComplete(1));
    // Both ends fall within one update and are reported in track order, not in order of time: the
    // jump ended at 0.5 s, before the loop's first pass at 1 s.
    EXPECT_EQ(completions, (std::vector<std::string>{"0:animation", "1:Jump"}));

    skeleton->setTimeScale(0.0f);  // frozen, as a paused run sets it
    skeleton->update(10.0f);
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(0), 1.25f);
    skeleton->setTimeScale(1.0f);
    // The track goes from 1.25 s to 2.25 s and crosses the end of the second pass at 2 s, which
    // adds one completion.
    skeleton->update(1.0f);
    EXPECT_EQ(completions.size(), 3u) << "the loop wrapped once more; the one-shot stays complete";
}

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsWhenTheCurrentOneEnds) {
    SkeletonAnimation* skeleton = hero();
    skeleton->setAnimation(0, "Jump", false);
    skeleton->addAnimation(0, "animation", true);
    skeleton->update(0.4f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "Jump");
    // The total is 0.6 s and the jump lasts 0.5 s, so the queued animation is already 0.1 s in.
    skeleton->update(0.2f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "animation");
    EXPECT_NEAR(skeleton->getTrackTime(0), 0.1f, 1e-5) << "left-over time carries into the next entry";
    EXPECT_TRUE(skeleton->isLooping(0));

    skeleton->addAnimation(2, "Jump", false, 0.3f);  // an empty track waits for its delay
    skeleton->update(0.2f);
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(2), 0.0f);
    // 0.4 s have passed since queuing; less the delay of 0.3 s, that leaves 0.1 s of playing time.
    skeleton->update(0.2f);
    EXPECT_NEAR(skeleton->getTrackTime(2), 0.1f, 1e-5);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationIsLoggedAndChangesNothing) {
    SkeletonAnimation* skeleton = hero();
    skeleton->setAnimation(0, "animation", true);
    skeleton->update(0.3f);
    // The name is checked before the track is touched, so a refused call neither restarts nor
    // replaces what is playing.
    EXPECT_FALSE(skeleton->setAnimation(0, "Fly", true));
    EXPECT_FALSE(skeleton->addAnimation(0, "Die", false));
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "animation");
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(0), 0.3f);
    // The quotes are part of the search, so the log line has to show the name in quotes.
    EXPECT_EQ(uitest::errorLinesNaming("\"Fly\""), 1u);
    EXPECT_EQ(uitest::errorLinesNaming("\"Die\""), 1u);
}

TEST_F(SkeletonAnimationTest, DrawsItsRegionAsTwoTexturedTrianglesInThePose) {
    SkeletonAnimation* skeleton = hero(1.0f);
    skeleton->setAnimation(0, "animation", true);
    skeleton->update(0.5f);  // the body bone turned 45 degrees about (0, 100)
    engine::DrawList list;
    skeleton->draw(list, engine::AffineTransform::translation(10.0f, 20.0f), 128);
    ASSERT_EQ(list.commands().size(), 1u);
    const engine::DrawCommand& command = list.commands()[0];
    EXPECT_EQ(command.kind, engine::DrawCommand::Kind::Triangles);
    EXPECT_TRUE(command.text.empty()) << "no caption";
    ASSERT_NE(command.texture, nullptr);
    EXPECT_NE(command.texture->getPath().find("image.png"), std::string::npos);
    // Four corners are shared by two triangles, which takes six indices.
    ASSERT_EQ(command.vertexCount, 4u);
    ASSERT_EQ(command.indexCount, 6u);
    // The bottom-left corner (-50, -100) about the bone, turned 45 degrees, then the node's
    // origin (50, 0 in content space) and the translation.
    const engine::DrawVertex& corner = list.vertices()[command.firstVertex];
    // Sine and cosine of 45 degrees are equal, so one constant serves for both. The corner comes
    // out at about x = 35.36 + 60 = 95.36 and y = -106.07 + 120 = 13.93.
    const float h = 0.70710678f;
    EXPECT_NEAR(corner.position.x, (-50 * h + 100 * h) + 50 + 10, 1e-3);
    EXPECT_NEAR(corner.position.y, (-50 * h - 100 * h) + 100 + 20, 1e-3);
    // Texture coordinates are in pixels with y pointing down, so the bottom of the 20 pixel high
    // image is at 20.
    EXPECT_EQ(corner.texCoord, engine::Vec2(0.0f, 20.0f)) << "the region's bottom-left in page pixels";
    EXPECT_EQ(corner.color, (engine::Color4B{255, 255, 255, 128}));
}

TEST_F(SkeletonAnimationTest, MissingOrMalformedFilesGiveAnEmptyNodeAndOneLogLine) {
    struct Case {
        std::string json, atlas, named;
    } cases[] = {
        {dataPath("nothing.json"), dataPath("hero.atlas"), "nothing.json"},
        {dataPath("hero.json"), dataPath("nothing.atlas"), "nothing.atlas"},
        {dataPath("sizeless.json"), dataPath("sizeless.atlas"), "sizeless.json"},
        {dataPath("truncated.json"), dataPath("truncated.atlas"), "truncated.json"},
    };
    for (const Case& c : cases) {
        // Cleared for every case, because the check below counts all errors and not just those
        // naming the file.
        engine::Log::clear();
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(c.json, c.atlas, 0.5f);
        ASSERT_NE(skeleton, nullptr) << c.named;
        EXPECT_TRUE(skeleton->isEmpty());
        EXPECT_EQ(skeleton->getContentSize(), engine::Size());
        EXPECT_FALSE(skeleton->setAnimation(0, "animation", true));
        // Counted after the refused setAnimation, so this also shows that an empty skeleton adds
        // no error of its own for an animation it cannot have.
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u) << c.named;
        EXPECT_EQ(uitest::errorLinesNaming(c.named), 1u);
    }
}

}  // namespace

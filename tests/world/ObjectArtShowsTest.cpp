// What a player sees of the run's objects: each hangs its art (skeletons) on an invisible frame
// of reference, and the art must draw at full strength, not vanish with the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SkeletonAnimation.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"

namespace {

// The skeletons under `root` that are shown (they and every ancestor visible).
void shownSkeletons(engine::Node* root, std::vector<engine::SkeletonAnimation*>& out) {
    if (!root->isVisible()) return;
    if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(root)) out.push_back(skeleton);
    for (engine::Node* child : root->getChildren()) shownSkeletons(child, out);
}

struct ArtCase {
    const char* what;
    PatternObject kind;
    float x;
};

void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.what; }

class ObjectArtShowsTest : public ObstacleFixture, public testing::WithParamInterface<ArtCase> {};

// The frames are obstacles, their zones or their parents, so the whole run scene is searched:
// nothing shown on it may draw see-through.
TEST_P(ObjectArtShowsTest, TheArtOfAnObstacleOnItsInvisibleFrameDrawsWhole) {
    std::vector<engine::SkeletonAnimation*> before;
    shownSkeletons(QZGameScene::current(), before);
    obstacles()->addingObstacleViaPatternLogic(GetParam().kind, engine::Vec2(GetParam().x, 0.5f));
    std::vector<engine::SkeletonAnimation*> skeletons;
    shownSkeletons(QZGameScene::current(), skeletons);
    ASSERT_GT(skeletons.size(), before.size()) << "the obstacle brought its art";
    for (engine::SkeletonAnimation* skeleton : skeletons) EXPECT_EQ(skeleton->getDisplayedOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectArtShowsTest,
                         testing::Values(ArtCase{"monkey", PatternObject::Monkey, 0.0f},
                                         ArtCase{"standing paparazzi", PatternObject::StandingPaparazzi,
                                                 1.0f},
                                         ArtCase{"aunty", PatternObject::AuntyVillain, 1.0f},
                                         ArtCase{"villain", PatternObject::Villain, 0.0f},
                                         ArtCase{"sliding obstacle", PatternObject::SlidingObstacle, 1.0f}),
                         testsupport::PrintedName());

TEST_F(ObstacleFixture, TheHerosSkeletonDrawsWhole) {
    QZCharacterSprite* hero = QZGameScene::current()->characterManager->character;
    std::vector<engine::SkeletonAnimation*> skeletons;
    shownSkeletons(hero, skeletons);
    ASSERT_FALSE(skeletons.empty());
    for (engine::SkeletonAnimation* skeleton : skeletons) EXPECT_EQ(skeleton->getDisplayedOpacity(), 255);
}

}  // namespace

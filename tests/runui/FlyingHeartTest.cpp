// Collected hearts: every second one flies from where it was taken towards the heart counter,
// shrinking and spinning, and is gone after 0.5 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/run/RunSceneFixture.h"

namespace {

class FlyingHeartTest : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        startRun();
        stopCollisions();
    }
    static size_t sceneChildren() { return QZGameScene::current()->getChildren().size(); }
};

TEST_F(FlyingHeartTest, EverySecondHeartFliesAndIsGoneAfterHalfASecond) {
    // The counter goes to 1 on a heart that stays and back to 0 on one that flies, so a new run
    // starts with a heart that does not fly.
    const bool flies[] = {false, true, false, true, false, true};
    for (bool expected : flies) {
        size_t before = sceneChildren();
        // The flying heart has no handle here, so it is found as the one scene child missing from
        // this earlier list.
        std::vector<engine::Node*> old(QZGameScene::current()->getChildren().begin(),
                                       QZGameScene::current()->getChildren().end());
        ui()->onCollectingHeart({200, 500});
        EXPECT_EQ(sceneChildren() - before, expected ? 1u : 0u);
        EXPECT_EQ(ui()->heartFlyCounter, expected ? 0 : 1);
        if (!expected) continue;
        engine::Node* heart = nullptr;
        for (engine::Node* child : QZGameScene::current()->getChildren())
            if (std::find(old.begin(), old.end(), child) == old.end()) heart = child;
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->getLocalZOrder(), 12);
        advance(0.25);
        EXPECT_LT(heart->getScale(), 1.0f);
        const engine::Vec2 moved = heart->getPosition();
        EXPECT_TRUE(moved.x != 200.0f || moved.y != 500.0f) << "it is on its way to the counter";
        // In total 0.55 s have passed, beyond the 0.5 s flight, so the child count must be back
        // where it was before the next heart is collected.
        advance(0.3);
        EXPECT_EQ(sceneChildren(), before);
    }
}

}  // namespace

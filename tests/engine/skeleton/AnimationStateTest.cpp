// Tracks over time: listeners when a long update crosses keys and the loop point, mixing,
// a frozen time scale, and the order of start, end and complete.
#include <set>
#include <string>
#include <vector>

#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace {

using engine::SkeletonAnimation;

class AnimationStateTest : public skeletontest::SkeletonTest {
protected:
    // "walk": the root turns 0 to 10 degrees over 1 s, events step 0.2, step 0.6, land 0.9;
    // "turn": the root held at 90 degrees for 1 s.
    SkeletonAnimation* walker() {
        SkeletonAnimation* skeleton = load("events.json");
        skeleton->setStartListener(
            [this](int track, const std::string& name) { heard("start", track, name); });
        skeleton->setEndListener([this](int track, const std::string& name) { heard("end", track, name); });
        skeleton->setCompleteListener(
            [this](int track, const std::string& name) { heard("complete", track, name); });
        skeleton->setEventListener([this](int track, const engine::skeleton::SkeletonEvent& e) {
            heard(e.name + "(" + std::to_string(e.intValue) + "," + e.stringValue + "," +
                      std::to_string(static_cast<int>(e.floatValue * 10)) + ")",
                  track, "");
        });
        return skeleton;
    }
    void heard(const std::string& what, int track, const std::string& name) {
        log.push_back(what + ":" + std::to_string(track) + (name.empty() ? "" : ":" + name));
    }
    float rootRotation(SkeletonAnimation* s) const { return s->findBone("root")->rotation; }
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, ALongUpdateFiresEachKeyOnceAcrossTheLoopPoint) {
    SkeletonAnimation* skeleton = walker();
    ASSERT_TRUE(skeleton->setAnimation(0, "walk", true));
    skeleton->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:0:walk"}));
    log.clear();
    skeleton->update(1.05f);  // 0.1 -> 1.15: three keys, the loop point, nothing after it yet
    EXPECT_EQ(log, (std::vector<std::string>{"step(1,left,0):0", "step(2,right,0):0", "land(0,,5):0",
                                             "complete:0:walk"}));
    EXPECT_NEAR(rootRotation(skeleton), 1.5f, 1e-3) << "wrapped to 0.15 s";
    log.clear();
    skeleton->update(0.1f);  // 1.15 -> 1.25 passes the first key of the second loop
    EXPECT_EQ(log, (std::vector<std::string>{"step(1,left,0):0"}));
}

TEST_F(AnimationStateTest, AOneShotKeepsItsLastPoseAndCompletesOnce) {
    SkeletonAnimation* skeleton = walker();
    ASSERT_TRUE(skeleton->setAnimation(0, "walk", false));
    skeleton->update(3.0f);
    skeleton->update(3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:0:walk", "step(1,left,0):0", "step(2,right,0):0",
                                             "land(0,,5):0", "complete:0:walk"}));
    EXPECT_FLOAT_EQ(rootRotation(skeleton), 10.0f);
    EXPECT_TRUE(skeleton->isComplete(0));
}

TEST_F(AnimationStateTest, AMixFadesTheOldPoseIntoTheNew) {
    SkeletonAnimation* skeleton = walker();
    ASSERT_TRUE(skeleton->setMix("walk", "turn", 0.4f));
    EXPECT_FALSE(skeleton->setMix("walk", "fly", 0.4f));
    skeleton->setAnimation(0, "walk", true);
    skeleton->update(0.5f);
    EXPECT_NEAR(rootRotation(skeleton), 5.0f, 1e-4);
    log.clear();
    skeleton->setAnimation(0, "turn", true);
    skeleton->update(0.2f);  // halfway through the mix: walk at 0.7 s (7 degrees), turn at 90
    EXPECT_NEAR(rootRotation(skeleton), 48.5f, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"end:0:walk", "start:0:turn"}))
        << "the fading walk fires nothing";
    skeleton->update(0.25f);  // the mix is over
    EXPECT_NEAR(rootRotation(skeleton), 90.0f, 1e-4);

    // Without a mix the change is a cut.
    skeleton->setAnimation(0, "walk", true);
    skeleton->update(0.5f);
    EXPECT_NEAR(rootRotation(skeleton), 5.0f, 1e-4);
}

TEST_F(AnimationStateTest, TheDefaultMixAppliesToEveryPair) {
    SkeletonAnimation* skeleton = walker();
    skeleton->setDefaultMix(1.0f);
    skeleton->setAnimation(0, "turn", true);
    skeleton->update(0.5f);
    skeleton->setAnimation(0, "walk", true);
    skeleton->update(0.25f);  // a quarter: turn 90, walk at 0.25 s (2.5 degrees)
    EXPECT_NEAR(rootRotation(skeleton), 90.0f + (2.5f - 90.0f) * 0.25f, 1e-3);
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesThePoseAndTheListeners) {
    SkeletonAnimation* skeleton = walker();
    skeleton->setAnimation(0, "walk", true);
    skeleton->update(0.3f);
    const float before = rootRotation(skeleton);
    log.clear();
    skeleton->setTimeScale(0.0f);
    skeleton->update(5.0f);
    EXPECT_FLOAT_EQ(rootRotation(skeleton), before);
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(0), 0.3f);
    EXPECT_TRUE(log.empty());
    skeleton->setTimeScale(2.0f);
    skeleton->update(0.2f);  // 0.4 s of animation time: past the step at 0.6
    EXPECT_NEAR(rootRotation(skeleton), 7.0f, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"step(2,right,0):0"}));
}

TEST_F(AnimationStateTest, QueuedEntriesEndAndStartInOrderAndHigherTracksOverride) {
    SkeletonAnimation* skeleton = walker();
    skeleton->setAnimation(0, "walk", false);
    skeleton->addAnimation(0, "turn", false);
    skeleton->update(1.1f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "turn");
    EXPECT_NEAR(skeleton->getTrackTime(0), 0.1f, 1e-5);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start:0:walk", "step(1,left,0):0", "step(2,right,0):0",
                                        "land(0,,5):0", "complete:0:walk", "end:0:walk", "start:0:turn"}));
    skeleton->setAnimation(0, "walk", true);
    skeleton->setAnimation(1, "turn", true);
    skeleton->update(0.5f);
    EXPECT_NEAR(rootRotation(skeleton), 90.0f, 1e-4) << "track 1 keys the root over track 0";
    skeleton->clearTrack(1);
    EXPECT_NEAR(rootRotation(skeleton), 5.0f, 1e-4);
    EXPECT_FALSE(skeleton->setAnimation(engine::skeleton::AnimationState::kMaxTracks, "walk", true));
}

TEST_F(AnimationStateTest, AListenerMayRemoveAndReleaseItsNode) {
    engine::RefPtr<SkeletonAnimation> skeleton(walker());
    engine::AutoreleasePool::shared().drain();  // the RefPtr is the only owner
    skeleton->setAnimation(0, "walk", false);
    SkeletonAnimation* raw = skeleton.get();
    raw->setCompleteListener([&skeleton](int, const std::string&) { skeleton.reset(); });
    raw->update(2.0f);  // completes: the listener drops the last owner mid-update
    EXPECT_FALSE(skeleton);
}

// The pose is worked out only when asked for: a node nobody looks at until the end ends in the
// pose of a twin looked at after every change, through mixes, a mix set mid-fade and a queue.
TEST_F(AnimationStateTest, APoseWorkedOutLateIsThePoseOfTheTracksAsTheyStand) {
    SkeletonAnimation* watched = load("events.json");
    SkeletonAnimation* unwatched = load("events.json");
    std::vector<float> seen;
    auto step = [&](auto&& change) {
        for (SkeletonAnimation* s : {watched, unwatched}) change(s);
        seen.push_back(rootRotation(watched));
    };
    step([](SkeletonAnimation* s) { s->setAnimation(0, "walk", true); });
    step([](SkeletonAnimation* s) { s->update(0.3f); });
    step([](SkeletonAnimation* s) { s->setMix("walk", "turn", 0.5f); });
    step([](SkeletonAnimation* s) { s->setAnimation(0, "turn", true); });
    step([](SkeletonAnimation* s) { s->update(0.1f); });
    step([](SkeletonAnimation* s) { s->setMix("walk", "turn", 0.0f); });  // mid-fade
    step([](SkeletonAnimation* s) { s->update(0.1f); });
    step([](SkeletonAnimation* s) { s->addAnimation(0, "walk", false, 0.2f); });
    step([](SkeletonAnimation* s) { s->update(0.45f); });
    const engine::skeleton::BonePose& a = *watched->findBone("root");
    const engine::skeleton::BonePose& b = *unwatched->findBone("root");
    EXPECT_FLOAT_EQ(b.rotation, a.rotation);
    EXPECT_FLOAT_EQ(b.worldX, a.worldX);
    EXPECT_FLOAT_EQ(b.worldY, a.worldY);
    EXPECT_FLOAT_EQ(b.worldRotation(), a.worldRotation());
    // The watched one moved through distinct poses: the comparison is not of two still nodes.
    EXPECT_GT(std::set<float>(seen.begin(), seen.end()).size(), 3u);
}

}  // namespace

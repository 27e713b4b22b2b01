// The skeleton reader and the pose it gives: both forms of the format, inheritance modes,
// curves, slots and draw order, meshes, what is skipped, and files that must not load.
#include <cmath>

#include "engine/content/Texture2D.h"
#include "engine/scene/DrawList.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::SkeletonAnimation;
using engine::Vec2;
using skeletontest::dataPath;

bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

class SkeletonReaderTest : public skeletontest::SkeletonTest {
protected:
    // What the node draws, with an identity transform.
    static DrawList drawn(const SkeletonAnimation* skeleton) {
        DrawList list;
        skeleton->draw(list, engine::AffineTransform::identity(), 255);
        return list;
    }
    static Vec2 vertex(const DrawList& list, const DrawCommand& command, int i) {
        return list.vertices()[command.firstVertex + i].position;
    }
    static Vec2 texel(const DrawList& list, const DrawCommand& command, int i) {
        return list.vertices()[command.firstVertex + i].texCoord;
    }
};

TEST_F(SkeletonReaderTest, BonesInheritWhatTheirModeSays) {
    // "arm" sits at (10, 0), turned 90 degrees and scaled 2: a child 5 along it sits at
    // (10, 10). "mirror" is mirrored on x at (0, -20): its children 5 along sit at (-5, -20).
    struct Case {
        const char* bone;
        float x, y, rotation, axisLength;
    } cases[] = {
        {"arm", 10, 0, 90, 2},
        {"normal", 10, 10, 90, 2},
        {"onlyTranslation", 10, 10, 0, 1},
        {"noRotationOrReflection", 10, 10, 0, 2},
        {"noScale", 10, 10, 90, 1},
        {"flags", 10, 10, 0, 2},  // the older "inheritRotation": false
        {"mirrorNoScale", -5, -20, 150, 1},
        {"mirrorNoScaleOrReflection", -5, -20, -150, 1},
    };
    SkeletonAnimation* skeleton = load("inherit.json");
    ASSERT_FALSE(skeleton->isEmpty());
    for (const Case& c : cases) {
        const engine::skeleton::BonePose* bone = skeleton->findBone(c.bone);
        ASSERT_NE(bone, nullptr) << c.bone;
        EXPECT_NEAR(bone->worldX, c.x, 1e-4) << c.bone;
        EXPECT_NEAR(bone->worldY, c.y, 1e-4) << c.bone;
        EXPECT_NEAR(bone->worldRotation(), c.rotation, 1e-3) << c.bone;
        EXPECT_NEAR(std::hypot(bone->a, bone->c), c.axisLength, 1e-4) << c.bone;
    }
    Vec2 position;
    float rotation = 0;
    ASSERT_TRUE(skeleton->getBonePosition("normal", position, rotation));
    EXPECT_NEAR(position.x, 40.0f, 1e-4) << "content space: the origin (-30, -30) is the corner";
    EXPECT_NEAR(position.y, 40.0f, 1e-4);
    EXPECT_FALSE(skeleton->getBonePosition("nobody", position, rotation));
}

TEST_F(SkeletonReaderTest, CurvesShapeTheValueBetweenKeys) {
    struct Case {
        float time, rotation, x, scaleX, scaleY, shearX;
    } cases[] = {
        {0.5f, 0, 50, 1.5f, 0.875f, 5},             // stepped rotation holds; the Bézier's midpoint
        {0.25f, 0, 15.625f, 1.25f, 0.9375f, 2.5f},  // smoothstep(0.25) = 0.15625
        {1.25f, 75.9375f, 75, 2.25f, 0.6875f, 12.5f},
        {1.5f, 45, 50, 2.5f, 0.625f, 15},
        {3.0f, 0, 0, 3, 0.5f, 20},  // past the end: a one-shot holds its last keys
    };
    for (const Case& c : cases) {
        SkeletonAnimation* skeleton = load("curves.json");
        ASSERT_TRUE(skeleton->setAnimation(0, "move", false));
        skeleton->update(c.time);
        const engine::skeleton::BonePose* b = skeleton->findBone("b");
        EXPECT_NEAR(b->rotation, c.rotation, 2e-3) << c.time;
        EXPECT_NEAR(b->x, c.x, 0.05) << c.time;
        EXPECT_NEAR(b->scaleX, c.scaleX, 1e-4) << c.time;
        EXPECT_NEAR(b->scaleY, c.scaleY, 1e-4) << c.time;
        EXPECT_NEAR(b->shearX, c.shearX, 1e-4) << c.time;
    }
    EXPECT_FLOAT_EQ(load("curves.json")->getAnimationDuration("move"), 2.0f) << "the latest key";
}

TEST_F(SkeletonReaderTest, OlderAndNewerFormsPoseAlike) {
    SkeletonAnimation* older = load("older.json", "older.atlas");
    SkeletonAnimation* newer = load("newer.json", "newer.atlas");
    for (SkeletonAnimation* s : {older, newer}) {
        ASSERT_FALSE(s->isEmpty());
        ASSERT_TRUE(s->setAnimation(0, "nod", false));
        s->update(0.5f);
    }
    EXPECT_NEAR(older->findBone("head")->rotation, 20.0f, 0.05)
        << "the symmetric ease is halfway at half time";
    EXPECT_NEAR(newer->findBone("head")->rotation, older->findBone("head")->rotation, 1e-4);
    DrawList a = drawn(older), b = drawn(newer);
    ASSERT_EQ(a.commands().size(), 1u);
    ASSERT_EQ(b.commands().size(), 1u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(vertex(a, a.commands()[0], i).x, vertex(b, b.commands()[0], i).x, 1e-4);
        EXPECT_NEAR(vertex(a, a.commands()[0], i).y, vertex(b, b.commands()[0], i).y, 1e-4);
        EXPECT_EQ(texel(a, a.commands()[0], i), texel(b, b.commands()[0], i));
    }
    EXPECT_EQ(a.vertices()[0].color, b.vertices()[0].color);
    EXPECT_NEAR(a.vertices()[0].color.a, 128, 1) << "the colour timeline is halfway";
}

// One animation exported in both forms: the older one's normalised curves, the newer one's four
// numbers a keyed value in the timeline's units (seconds; degrees, points, colour channels),
// its translate with an x curve and a y curve of their own. They pose alike all along, and
// the curve is no straight line (the newer file read as normalised would pose otherwise).
TEST_F(SkeletonReaderTest, BothCurveFormsOfOneAnimationPoseAlike) {
    SkeletonAnimation* older = load("pair-older.json");
    SkeletonAnimation* newer = load("pair-newer.json");
    for (SkeletonAnimation* s : {older, newer}) {
        ASSERT_FALSE(s->isEmpty());
        ASSERT_TRUE(s->setAnimation(0, "swing", false));
    }
    float last = 0.0f;
    for (float to : {0.5f, 1.2f, 1.5f, 2.0f, 2.4f, 2.8f, 3.5f}) {
        SCOPED_TRACE(to);
        older->update(to - last);
        newer->update(to - last);
        last = to;
        const engine::skeleton::BonePose* a = older->findBone("arm");
        const engine::skeleton::BonePose* b = newer->findBone("arm");
        EXPECT_NEAR(b->rotation, a->rotation, 1e-3);
        EXPECT_NEAR(b->x, a->x, 1e-3);
        EXPECT_NEAR(b->y, a->y, 1e-3);
        DrawList da = drawn(older), db = drawn(newer);
        ASSERT_EQ(db.commands().size(), da.commands().size());
        if (da.commands().empty()) continue;  // faded out at the end
        const engine::Color4B ca = da.vertices()[0].color, cb = db.vertices()[0].color;
        EXPECT_NEAR(cb.r, ca.r, 1);
        EXPECT_NEAR(cb.g, ca.g, 1);
        EXPECT_NEAR(cb.b, ca.b, 1);
        EXPECT_NEAR(cb.a, ca.a, 1);
    }
    // Halfway through the curved interval (2 s): the ease with handles (0.25, 0.1), (0.75, 0.9)
    // is halfway too; a quarter in (1.5 s) it lags the straight line's quarter.
    older->setAnimation(0, "swing", false);
    older->update(1.5f);
    EXPECT_LT(older->findBone("arm")->rotation, 10.0f + 0.25f * 60.0f - 1.0f) << "a curve, not a line";
}

TEST_F(SkeletonReaderTest, SlotsKeyAttachmentsColoursBlendAndDrawOrder) {
    SkeletonAnimation* skeleton = load("slots.json");
    ASSERT_TRUE(skeleton->setAnimation(0, "shuffle", false));
    skeleton->update(0.75f);
    EXPECT_EQ(skeleton->getSlotAttachment("b"), "turned");
    DrawList list = drawn(skeleton);
    ASSERT_EQ(list.commands().size(), 3u);
    // "a" moved two places on: b, c, a.
    const DrawCommand& b = list.commands()[0];
    const DrawCommand& c = list.commands()[1];
    EXPECT_EQ(b.blend, engine::BlendMode::Additive);
    EXPECT_EQ(c.blend, engine::BlendMode::Screen);
    EXPECT_EQ(list.commands()[2].blend, engine::BlendMode::Normal);
    // b: red to transparent blue, three quarters of the way, times the attachment's half alpha.
    engine::Color4B tint = list.vertices()[b.firstVertex].color;
    EXPECT_NEAR(tint.r, 64, 1);
    EXPECT_EQ(tint.g, 0);
    EXPECT_NEAR(tint.b, 191, 1);
    EXPECT_NEAR(tint.a, 32, 1);
    // The rotated region: corners bottom-left, top-left, top-right, bottom-right.
    const Vec2 turned[] = {{16, 0}, {26, 0}, {26, 20}, {16, 20}};
    for (int i = 0; i < 4; ++i) EXPECT_PRED2(near, texel(list, b, i), turned[i]) << i;
    // The trimmed region: only its packed 10 x 6 part, 4 from the left and 2 from the bottom
    // of the 20 x 12 quad centred on the root (content space adds 20).
    EXPECT_PRED2(near, vertex(list, c, 0), Vec2(14, 16));
    EXPECT_PRED2(near, vertex(list, c, 2), Vec2(24, 22));
    EXPECT_PRED2(near, texel(list, c, 0), Vec2(40, 6));
    EXPECT_PRED2(near, texel(list, c, 2), Vec2(50, 0));

    skeleton->update(0.5f);  // past 1: the attachment hides, the setup order returns
    EXPECT_EQ(skeleton->getSlotAttachment("b"), "");
    const std::vector<int> setup{0, 1, 2};
    EXPECT_EQ(skeleton->getPose()->drawOrder, setup);
    ASSERT_TRUE(skeleton->setAnimation(0, "shuffleOld", false));  // the older key name
    EXPECT_EQ(skeleton->getPose()->drawOrder, (std::vector<int>{2, 0, 1}));
}

// A skin is searched before the default one, for the setup pose and for keyed attachments;
// what it lacks comes from the default skin, and an unknown skin changes nothing.
// One node drawn again and again: each draw's colour follows whatever changed since the last
// (the slot's keyed colour, its attachment's, the node's tint, the opacity), and only that.
TEST_F(SkeletonReaderTest, EachDrawsColourFollowsWhatChangedSinceTheLast) {
    SkeletonAnimation* skeleton = load("slots.json");
    ASSERT_TRUE(skeleton->setAnimation(0, "shuffle", false));
    struct Step {
        float dt;
        engine::Color3B tint;
        uint8_t opacity;
        engine::Color4B expected;  // slot "b": red to transparent blue over a second
    } steps[] = {
        {0.0f, {255, 255, 255}, 255, {255, 0, 0, 255}},
        {0.0f, {255, 255, 255}, 255, {255, 0, 0, 255}},    // nothing changed
        {0.0f, {255, 255, 255}, 51, {255, 0, 0, 51}},      // the opacity
        {0.0f, {255, 0, 255}, 51, {255, 0, 0, 51}},        // a tint without the slot's channel
        {0.0f, {0, 255, 255}, 51, {0, 0, 0, 51}},          // one with it
        {0.25f, {255, 255, 255}, 255, {191, 0, 64, 191}},  // the keyed colour
        {0.25f, {255, 255, 255}, 255, {128, 0, 128, 64}},  // and the half-alpha attachment
        {0.0f, {255, 255, 255}, 255, {128, 0, 128, 64}},
    };
    for (const Step& step : steps) {
        skeleton->update(step.dt);
        skeleton->setColor(step.tint);
        DrawList list;
        skeleton->draw(list, engine::AffineTransform::identity(), step.opacity);
        const DrawCommand* b = nullptr;
        for (const DrawCommand& command : list.commands())
            if (command.blend == engine::BlendMode::Additive) b = &command;
        ASSERT_NE(b, nullptr);
        for (uint32_t v = 0; v < b->vertexCount; ++v) {
            const engine::Color4B got = list.vertices()[b->firstVertex + v].color;
            const std::string at = "at " + std::to_string(skeleton->getTrackTime(0)) + " s, opacity " +
                                   std::to_string(step.opacity) + ", vertex " + std::to_string(v);
            EXPECT_NEAR(got.r, step.expected.r, 1) << at;
            EXPECT_NEAR(got.g, step.expected.g, 1) << at;
            EXPECT_NEAR(got.b, step.expected.b, 1) << at;
            EXPECT_NEAR(got.a, step.expected.a, 1) << at;
        }
    }
}

TEST_F(SkeletonReaderTest, ASkinReplacesTheAttachmentsItHasAndTheDefaultSkinTheRest) {
    // The page rect each region's texels cover (x, y, width, height; y down).
    const engine::Rect plain(0, 0, 16, 8), turned(16, 0, 10, 20), trimmed(40, 0, 10, 6);
    // Both slots share a page and a blend, so they come as one batch, four vertices each in
    // drawing order: the rect the texels of the `slot`-th quad cover.
    auto texelsOf = [](const DrawList& list, int slot) {
        const DrawCommand& batch = list.commands().at(0);
        engine::Rect box(texel(list, batch, 4 * slot), engine::Size());
        for (int i = 1; i < 4; ++i)
            box = box.unionWithRect(engine::Rect(texel(list, batch, 4 * slot + i), engine::Size()));
        return box;
    };
    auto same = [](const engine::Rect& a, const engine::Rect& b) {
        return near(a.origin, b.origin) &&
               near(Vec2(a.size.width, a.size.height), Vec2(b.size.width, b.size.height));
    };
    SkeletonAnimation* skeleton = load("skins.json");
    DrawList list = drawn(skeleton);
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_PRED2(same, texelsOf(list, 0), plain) << "the default skin's body";

    ASSERT_TRUE(skeleton->setSkin("night"));
    list = drawn(skeleton);
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_PRED2(same, texelsOf(list, 0), turned) << "the night skin's body, at once";
    EXPECT_PRED2(same, texelsOf(list, 1), plain) << "its hat from the default skin";

    EXPECT_FALSE(skeleton->setSkin("dusk"));
    ASSERT_TRUE(skeleton->setAnimation(0, "swap", false));
    skeleton->update(0.75f);
    list = drawn(skeleton);
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_PRED2(same, texelsOf(list, 0), turned)
        << "an unknown skin kept the night one, and the setup pose of each frame is the skin's";
    EXPECT_EQ(skeleton->getSlotAttachment("b"), "cap");
    EXPECT_PRED2(same, texelsOf(list, 1), trimmed) << "a keyed name the skin lacks";
}

TEST_F(SkeletonReaderTest, MeshesWeightedAndNotAndLinkedDrawTheirVertices) {
    SkeletonAnimation* skeleton = load("meshes.json");
    ASSERT_FALSE(skeleton->isEmpty());
    ASSERT_TRUE(skeleton->setAnimation(0, "lift", false));
    skeleton->update(1.0f);  // "right" up by 10
    DrawList list = drawn(skeleton);
    ASSERT_EQ(list.commands().size(), 1u) << "both slots on one page with one blend mode: one command";
    const DrawCommand& both = list.commands()[0];
    ASSERT_EQ(both.vertexCount, 6u);
    EXPECT_EQ(both.indexCount, 6u);
    EXPECT_EQ(std::vector<uint16_t>(list.indices().begin() + both.firstIndex, list.indices().end()),
              (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    DrawCommand flat = both, skinned = both;
    skinned.firstVertex += 3;
    // Unweighted, on "left" at (-10, 0); content space adds 20.
    EXPECT_PRED2(near, vertex(list, flat, 1), Vec2(26, 20));
    EXPECT_PRED2(near, vertex(list, flat, 2), Vec2(10, 28));
    EXPECT_PRED2(near, texel(list, flat, 0), Vec2(0, 8));
    EXPECT_PRED2(near, texel(list, flat, 1), Vec2(16, 8));
    // Weighted: all "left"; half and half; all "right" (moved up 10).
    EXPECT_PRED2(near, vertex(list, skinned, 0), Vec2(10, 20));
    EXPECT_PRED2(near, vertex(list, skinned, 1), Vec2(20, 25));
    EXPECT_PRED2(near, vertex(list, skinned, 2), Vec2(30, 34));
    EXPECT_PRED2(near, texel(list, skinned, 0), Vec2(26, 0)) << "uvs on a rotated region";
    EXPECT_PRED2(near, texel(list, skinned, 1), Vec2(21, 10));
    // The linked mesh takes the parent's geometry with its own region, on the second page.
    const engine::skeleton::SkeletonData& data = skeleton->getPose()->data();
    const engine::skeleton::Attachment* linked = nullptr;
    for (const auto& a : data.attachments)
        if (a.name == "sheetOther") linked = &a;
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->vertexCount, 3);
    EXPECT_EQ(linked->triangles.size(), 3u);
    EXPECT_EQ(linked->uvs, (std::vector<float>{2, 12, 10, 12, 2, 4}));
    ASSERT_NE(data.atlas->textureOf(*linked->region), nullptr);
    EXPECT_NE(data.atlas->textureOf(*linked->region)->getPath().find("second.png"), std::string::npos);
}

TEST_F(SkeletonReaderTest, SkippedKindsAndAMissingRegionLeaveAPartialNodeLoggedOnce) {
    SkeletonAnimation* first = load("partial.json");
    ASSERT_FALSE(first->isEmpty());
    EXPECT_EQ(skeletontest::linesNaming("partial.json"), 2u)
        << "one line for the skipped, one for the missing";
    EXPECT_EQ(skeletontest::linesNaming("nothere", engine::LogLevel::Error), 1u);
    for (const char* kind : {"boundingbox attachments", "\"hologram\"", "deform timelines", "ik constraints"})
        EXPECT_EQ(skeletontest::linesNaming(kind), 1u) << kind;
    EXPECT_EQ(first->getSlotAttachment("lost"), "nothere") << "kept, drawing nothing";
    EXPECT_EQ(first->getSlotAttachment("box"), "");
    EXPECT_EQ(drawn(first).commands().size(), 1u) << "only the slot whose region exists";
    ASSERT_TRUE(first->setAnimation(0, "idle", true));

    SkeletonAnimation* second = load("partial.json");
    EXPECT_EQ(&second->getPose()->data(), &first->getPose()->data()) << "read once, shared";
    EXPECT_EQ(skeletontest::linesNaming("partial.json"), 2u) << "no new lines for the second node";
}

TEST_F(SkeletonReaderTest, BrokenFilesGiveAnEmptyNodeAndOneLineNamingTheFile) {
    struct Case {
        const char *json, *atlas, *named, *says;
    } cases[] = {
        {"notobject.json", "older.atlas", "notobject.json", "not a JSON object"},
        {"truncated.json", "older.atlas", "truncated.json", "expected ':'"},
        {"badparent.json", "older.atlas", "badparent.json", "not listed before it"},
        {"unknownbone.json", "older.atlas", "unknownbone.json", "no bone \"ghost\""},
        {"unsorted.json", "older.atlas", "unsorted.json", "out of time order"},
        {"badmesh.json", "older.atlas", "badmesh.json", "past the vertices"},
        {"badweights.json", "older.atlas", "badweights.json", "names no bone"},
        {"nothing.json", "older.atlas", "nothing.json", "missing file"},
        {"older.json", "truncated.atlas", "truncated.atlas", "has no size"},
        {"older.json", "badnumber.atlas", "badnumber.atlas", "bad \"xy\""},
        {"older.json", "badrotate.atlas", "badrotate.atlas", "rotate"},
        {"older.json", "nothing.atlas", "nothing.atlas", "missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        engine::Log::clear();
        SkeletonAnimation* skeleton = load(c.json, c.atlas);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_TRUE(skeleton->isEmpty());
        EXPECT_EQ(skeleton->getContentSize(), engine::Size());
        EXPECT_FALSE(skeleton->setAnimation(0, "nod", true));
        skeleton->update(0.1f);
        EXPECT_TRUE(drawn(skeleton).commands().empty());
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
        EXPECT_EQ(skeletontest::linesNaming(c.named, engine::LogLevel::Error), 1u);
        EXPECT_EQ(skeletontest::linesNaming(c.says, engine::LogLevel::Error), 1u);
    }
}

}  // namespace

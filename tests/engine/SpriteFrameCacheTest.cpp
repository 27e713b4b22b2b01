/*
 * Tests how sprite sheets described by plist files become named frames that share one texture.
 * Small helpers assemble the plist text, the fixture writes it into a temporary resource folder
 * beside a real PNG, and the cache loads it by relative path. The tests cover both frame layouts,
 * the choice of texture, repeated loading, which sheet owns a name, and the rejection of bad
 * sheets as a whole. The frame cache, texture cache, autorelease pool and resource root are shared
 * by the process, so the fixture empties or restores them after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

// Wraps ready-made frame entries in a complete plist. An empty texture name leaves out the whole
// metadata dict, which makes the cache derive the texture from the sheet's own name.
std::string sheet(const std::string& frames, const std::string& texture = "atlas.png") {
    std::string metadata = texture.empty() ? ""
                                           : "<key>metadata</key><dict><key>textureFileName</key><string>" +
                                                 texture + "</string></dict>";
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict>" + metadata +
           "</dict></plist>";
}

// The rect is text of the form {{x,y},{width,height}} and is passed through unchecked, so tests
// can hand in malformed ones. An empty sourceSize omits that key.
std::string stringKeyedFrame(const std::string& name, const std::string& rect, bool rotated = false,
                             const std::string& offset = "{0,0}", const std::string& sourceSize = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           (sourceSize.empty() ? "" : "<key>sourceSize</key><string>" + sourceSize + "</string>") + "</dict>";
}

// A 4 x 6 frame at the origin in the older number-keyed layout, with `key` holding `value`.
std::string numberKeyedFrame(const std::string& name, const std::string& key, const std::string& value) {
    std::string entries;
    // Six keys get ordinary numbers, except that the one named by key takes value instead. With
    // key "x" and a NaN value, for instance, y is still 0 and the size still 4 x 6, so x is the
    // sole reason for a rejection.
    for (const char* k : {"x", "y", "width", "height", "offsetX", "offsetY"})
        entries += std::string("<key>") + k + "</key>" +
                   (key == k ? value
                             : std::string(k[0] == 'w'   ? "<integer>4</integer>"
                                           : k[0] == 'h' ? "<integer>6</integer>"
                                                         : "<integer>0</integer>"));
    // The original size keys are optional and not part of the loop, so they are appended when
    // asked for. The rfind call at position 0 is a prefix test.
    if (key.rfind("original", 0) == 0) entries += "<key>" + key + "</key>" + value;
    return "<key>" + name + "</key><dict>" + entries + "</dict>";
}

class SpriteFrameCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // The resource root is global, so the old one is kept and put back in TearDown, before the
        // temporary folder disappears.
        savedRoot = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(root.path());
        // Frames are checked against this image, so 128 x 64 sets the limits that the rejection
        // cases below rely on.
        root.writePng("UI/atlas.png", 128, 64);
        engine::Log::clear();
    }
    void TearDown() override {
        // Both caches let go first and the pool is drained after them, so that objects are not
        // carried into the next test.
        cache.removeAllSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
        engine::FileUtils::shared().setResourceRoot(savedRoot);
    }

    // Adding `content` as UI/sheet.plist fails with one error line naming it and `reason`.
    void expectRejected(const std::string& content, const std::string& reason) {
        // Cleared per call, so the single error counted below belongs to this sheet and not to an
        // earlier case.
        engine::Log::clear();
        root.write("UI/bad.plist", content);
        EXPECT_FALSE(cache.addSpriteFramesWithFile("UI/bad.plist"));
        // A failed sheet must not be remembered as loaded. The cases reuse one path, and a
        // remembered sheet would make the next add succeed without reading the file.
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("UI/bad.plist"));
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::contains("UI/bad.plist"));
        EXPECT_TRUE(engine::Log::contains(reason)) << reason;
    }

    SpriteFrameCache& cache = SpriteFrameCache::shared();
    std::string savedRoot;
    testsupport::TempDir root;
};

TEST_F(SpriteFrameCacheTest, ReadsStringKeyedFramesWithTheTextureBesideTheSheet) {
    root.write("UI/sheet.plist",
               sheet(stringKeyedFrame("Heart.png", "{{2,4},{20,10}}", false, "{1,-2}", "{24,14}") +
                     stringKeyedFrame("Crane.png", "{{30,0},{40,20}}", true)));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/sheet.plist"));
    // Both frames have to load without so much as a warning.
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u);

    engine::SpriteFrame* heart = cache.getSpriteFrameByName("Heart.png");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->getRect(), Rect(2, 4, 20, 10));
    EXPECT_EQ(heart->getOffset(), Vec2(1, -2));
    EXPECT_FALSE(heart->isRotated());
    EXPECT_EQ(heart->getOriginalSize(), Size(24, 14));
    // The metadata says just "atlas.png", which is looked up in the sheet's own folder and so
    // resolves to UI/atlas.png.
    EXPECT_EQ(heart->getTexture()->getPath(), root.file("UI/atlas.png"));

    engine::SpriteFrame* crane = cache.getSpriteFrameByName("Crane.png");
    ASSERT_NE(crane, nullptr);
    EXPECT_TRUE(crane->isRotated());
    EXPECT_EQ(crane->getOriginalSize(), Size(40, 20));  // no sourceSize: the frame's own size
    // Pointer equality: the frames of a sheet share one texture object.
    EXPECT_EQ(crane->getTexture(), heart->getTexture());
}

TEST_F(SpriteFrameCacheTest, ReadsNumberKeyedFrames) {
    // Numbers may be integers or reals within the same frame. The negative originalWidth is
    // deliberate: -18 has to come out as 18.
    root.write(
        "UI/old.plist",
        sheet("<key>old.png</key><dict><key>x</key><integer>3</integer><key>y</key><integer>5</integer>"
              "<key>width</key><integer>16</integer><key>height</key><real>8</real>"
              "<key>offsetX</key><real>0.5</real><key>offsetY</key><integer>-1</integer>"
              "<key>originalWidth</key><integer>-18</integer><key>originalHeight</key><integer>10</integer></"
              "dict>"
              "<key>bare.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
              "<key>width</key><integer>4</integer><key>height</key><integer>6</integer></dict>"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/old.plist"));
    engine::SpriteFrame* old = cache.getSpriteFrameByName("old.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getRect(), Rect(3, 5, 16, 8));
    EXPECT_EQ(old->getOffset(), Vec2(0.5f, -1));
    EXPECT_EQ(old->getOriginalSize(), Size(18, 10));
    // This frame has neither offsets nor an original size, so both are optional and the size falls
    // back to the frame's own 4 x 6.
    EXPECT_EQ(cache.getSpriteFrameByName("bare.png")->getOriginalSize(), Size(4, 6));
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsTheSheetsNameAsPng) {
    root.write("UI/atlas.plist", sheet(stringKeyedFrame("a.png", "{{0,0},{8,8}}"), ""));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/atlas.plist"));
    // The sheet is named atlas.plist, so swapping the extension gives atlas.png in the same
    // folder.
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->getTexture()->getPath(), root.file("UI/atlas.png"));
}

TEST_F(SpriteFrameCacheTest, AddingALoadedSheetAgainChangesNothing) {
    root.write("UI/sheet.plist", sheet(stringKeyedFrame("a.png", "{{0,0},{8,8}}")));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/sheet.plist"));
    engine::SpriteFrame* first = cache.getSpriteFrameByName("a.png");
    // The file changes on disk after it was loaded, so any second read would show up as a new rect
    // for a.png or as the extra frame b.png.
    root.write("UI/sheet.plist", sheet(stringKeyedFrame("a.png", "{{1,1},{4,4}}") +
                                       stringKeyedFrame("b.png", "{{0,0},{2,2}}")));
    // Adding a loaded sheet reports success, and frame pointers handed out before stay current.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("UI/sheet.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), first);
    EXPECT_EQ(first->getRect(), Rect(0, 0, 8, 8));
    EXPECT_EQ(cache.getSpriteFrameByName("b.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyTheFramesItStillOwns) {
    // Both sheets define shared.png with different origins, (0,0) here and (2,2) in the second, so
    // the origin tells which definition is in the cache.
    root.write("UI/one.plist", sheet(stringKeyedFrame("a.png", "{{0,0},{8,8}}") +
                                     stringKeyedFrame("shared.png", "{{0,0},{1,1}}")));
    root.write("UI/two.plist", sheet(stringKeyedFrame("b.png", "{{0,0},{8,8}}") +
                                     stringKeyedFrame("shared.png", "{{2,2},{1,1}}")));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/one.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/two.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("shared.png")->getRect().origin,
              Vec2(2, 2));  // the later sheet wins

    cache.removeSpriteFramesFromFile("UI/one.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("UI/one.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
    // The name passed to the second sheet when that was loaded, so removing the first must leave
    // it alone.
    ASSERT_NE(cache.getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("b.png"), nullptr);

    cache.removeSpriteFramesFromFile("UI/two.plist");
    // Removing the second sheet does not bring back an earlier definition of the name.
    EXPECT_EQ(cache.getSpriteFrameByName("shared.png"), nullptr);
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/one.plist"));  // a removed sheet loads afresh
    EXPECT_NE(cache.getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesOutliveTheCachesThatMadeThem) {
    root.write("UI/sheet.plist", sheet(stringKeyedFrame("a.png", "{{0,0},{8,8}}")));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("UI/sheet.plist"));
    // This reference is the one that has to last: the frame keeps its texture alive, so the size
    // can still be read after both caches and the pool have let go.
    engine::RefPtr<engine::SpriteFrame> kept = cache.getSpriteFrameByName("a.png");
    cache.removeAllSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(kept->getTexture()->getContentSize(), Size(128, 64));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndLogOneLine) {
    // The file exists but is no image, which separates a texture that cannot be read from one that
    // cannot be found.
    root.write("UI/other.png", "not a png");
    // The label goes into the failure trace, and reason is a piece of text that the logged error
    // must contain.
    struct Case {
        const char* label;
        std::string content;
        const char* reason;
    };
    // The frames sit on a 128 x 64 texture. A rect at x = 100 with width 40 ends at 140, past the
    // edge. A rotated frame covers its height by its width: 10 x 100 takes up 100 x 10 and fits,
    // while 100 x 10 takes up 10 x 100 and is taller than 64, so the error names b.png. The value
    // 1e39 is a finite double but exceeds the largest float, about 3.4e38, so it counts as
    // non-finite.
    const Case cases[] = {
        {"malformed XML", "<plist><dict>", "malformed XML"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\" dict"},
        {"frame not a dict", sheet("<key>a.png</key><string>x</string>"), "\"a.png\" is not a dict"},
        {"malformed rect",
         sheet(stringKeyedFrame("ok.png", "{{0,0},{1,1}}") + stringKeyedFrame("z.png", "{{0,0},{1}}")),
         "\"z.png\" has a malformed \"frame\" rect"},
        {"malformed offset", sheet(stringKeyedFrame("a.png", "{{0,0},{1,1}}", false, "{1}")),
         "malformed \"offset\""},
        {"old keys missing", sheet("<key>a.png</key><dict><key>x</key><integer>0</integer></dict>"),
         "has no \"y\""},
        {"negative size", sheet(stringKeyedFrame("a.png", "{{0,0},{-1,1}}")), "negative size"},
        {"old keys infinite width", sheet(numberKeyedFrame("a.png", "width", "<real>inf</real>")),
         "non-finite \"width\""},
        {"old keys NaN x", sheet(numberKeyedFrame("a.png", "x", "<real>nan</real>")), "non-finite \"x\""},
        {"old keys NaN offset", sheet(numberKeyedFrame("a.png", "offsetY", "<real>nan</real>")),
         "non-finite \"offsetY\""},
        {"old keys width beyond float", sheet(numberKeyedFrame("a.png", "height", "<real>1e39</real>")),
         "non-finite \"height\""},
        {"old keys infinite original size",
         sheet(numberKeyedFrame("a.png", "originalWidth", "<string>-inf</string>")),
         "non-finite \"originalWidth\""},
        {"outside the texture", sheet(stringKeyedFrame("a.png", "{{100,0},{40,10}}")), "outside its texture"},
        {"rotated outside",
         sheet(stringKeyedFrame("a.png", "{{0,0},{10,100}}", true) +
               stringKeyedFrame("b.png", "{{0,0},{100,10}}", true)),
         "\"b.png\" lies outside"},
        {"missing texture", sheet(stringKeyedFrame("a.png", "{{0,0},{1,1}}"), "gone.png"),
         "gone.png not found"},
        {"unreadable texture", sheet(stringKeyedFrame("a.png", "{{0,0},{1,1}}"), "other.png"), "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expectRejected(c.content, c.reason);
        // Loading is all or nothing. In the malformed rect case ok.png is valid and z.png is not,
        // and even the valid frame must stay out of the cache.
        EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
        EXPECT_EQ(cache.getSpriteFrameByName("ok.png"), nullptr);
    }
    engine::Log::clear();
    // Done without expectRejected, which would write the file first. A missing sheet has to fail
    // with a single error naming its path.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("UI/absent.plist"));
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::contains("UI/absent.plist"));
}

}  // namespace

/*
 * Runs the texture cache against files in a temporary directory, which the fixture installs as the
 * resource root so that relative names resolve there. Cache, pool, log and resource root are
 * process-wide, so the fixture clears or restores them around each test. A test writes a file
 * first, then asks the cache for it and judges the answer by pointer, size or logged error.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/TextureCache.h"
#include "tests/support/TempDir.h"

namespace {

using engine::TextureCache;

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        savedRoot = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(root.path());
        engine::Log::clear();
    }
    void TearDown() override {
        // Both the cache and the pool can keep a texture alive, so both are emptied before the
        // next test.
        TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
        engine::FileUtils::shared().setResourceRoot(savedRoot);
    }

    std::string savedRoot;
    testsupport::TempDir root;
};

TEST_F(TextureCacheTest, ReadsThePixelSizeFromThePngHeader) {
    root.writePng("atlas.png", 37, 12);
    engine::Texture2D* texture = TextureCache::shared().addImage("atlas.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(37, 12));
    EXPECT_EQ(texture->getPath(), root.file("atlas.png"));
}

TEST_F(TextureCacheTest, LoadsEachFileOnce) {
    root.writePng("once.png", 4, 4);
    engine::Texture2D* first = TextureCache::shared().addImage("once.png");
    engine::AutoreleasePool::shared().drain();  // the cache alone keeps it
    EXPECT_EQ(TextureCache::shared().addImage("once.png"), first);
    // The absolute path finds the same texture, so the two spellings of one file share an entry.
    EXPECT_EQ(TextureCache::shared().addImage(root.file("once.png")), first);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("once.png"), first);
    TextureCache::shared().removeTextureForKey("once.png");
    EXPECT_EQ(TextureCache::shared().getTextureForKey("once.png"), nullptr);
}

TEST_F(TextureCacheTest, UnusableImagesAreNullWithOneLineNamingThem) {
    root.writePng("real.png", 2, 2);
    // A PNG starts with an 8-byte signature, then the first chunk's length and type, then width
    // and height, 4 bytes each. Cutting at 20 loses the height, zeros from 16 give a size of 0 x
    // 0, and replacing bytes 12 to 15 changes the chunk type.
    std::string header = root.read("real.png").substr(0, 24);
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    const Case cases[] = {
        {"text.png", "this is not an image at all", "not a PNG"},
        {"short.png", header.substr(0, 20), "not a PNG"},
        {"zero.png", header.substr(0, 16) + std::string(8, '\0'), "damaged"},
        {"chunk.png", header.substr(0, 12) + "IDAT" + header.substr(16), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        root.write(c.name, c.content);
        EXPECT_EQ(TextureCache::shared().addImage(c.name), nullptr);
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::contains(c.name));
        EXPECT_TRUE(engine::Log::contains(c.reason));
    }
    engine::Log::clear();
    EXPECT_EQ(TextureCache::shared().addImage("absent.png"), nullptr);
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::contains("absent.png"));
}

}  // namespace

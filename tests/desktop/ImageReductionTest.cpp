/*
 * Checks how images are shrunk, first on small pictures in memory and then through the texture
 * store, which keeps reduced textures and decodes again when the reduction changes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "desktop/ImageReduction.h"
#include "desktop/TextureStore.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using desktop::PngImage;
using desktop::reducedImage;
using engine::Color4B;

TEST(ImageReductionTest, EachPixelAveragesTheBlockItCovers) {
    PngImage checks(4, 4);
    // Any 2×2 block of this board holds two white and two black pixels, so its average is 127.5 in
    // each channel.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255});
    PngImage half = reducedImage(checks, 0.5f);
    ASSERT_EQ(half.getWidth(), 2);
    ASSERT_EQ(half.getHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_TRUE(desktoptest::near(half.pixel(x, y), {128, 128, 128, 255}, 1));
    // Nearest sampling would have kept one colour of each block; the sizes round up.
    EXPECT_EQ(reducedImage(checks, 0.3f).getWidth(), 2);
    EXPECT_EQ(reducedImage(checks, 0.01f).getWidth(), 1) << "never below one pixel";
    EXPECT_EQ(reducedImage(checks, 1.0f).getWidth(), 4) << "not enlarged";
}

TEST(ImageReductionTest, TransparentTexelsDoNotDarkenTheEdgesTheyBorder) {
    PngImage edge(2, 1);
    edge.setPixel(0, 0, {255, 0, 0, 255});
    edge.setPixel(1, 0, {0, 0, 0, 0});
    PngImage reduced = reducedImage(edge, 0.5f);
    Color4B pixel = reduced.pixel(0, 0);
    // Colours are weighted by alpha: (255 × 255 + 0 × 0) / 255 stays 255, where a plain average
    // would give a dark 128. Alpha itself is averaged plainly.
    EXPECT_EQ(pixel.r, 255) << "still red, half covered";
    EXPECT_EQ(pixel.a, 128);
    // With no alpha the colours have no weight, so only the alpha is checked.
    PngImage clear(2, 2, {10, 20, 30, 0});
    EXPECT_EQ(reducedImage(clear, 0.5f).pixel(0, 0).a, 0);
}

class TextureReductionTest : public desktoptest::WindowFixture {};

TEST_F(TextureReductionTest, ANewReductionDropsTheTexturesAndKeepsTheFilesOwnSize) {
    testsupport::TempDir files;
    std::string path = files.writePng("art.png", 64, 32);
    desktop::TextureStore& store = _runner->getRenderer().getTextureStore();
    store.setReduction(0.5f);
    ASSERT_EQ(store.getReduction(), 0.5f);
    // Later counts are compared with this one, so earlier decodes do not matter.
    std::size_t decodes = store.getDecodeCount();
    // A reference into the store, read only before the reduction changes and the textures are
    // dropped.
    const desktop::TextureStore::Entry& entry = store.textureFor(path);
    ASSERT_NE(entry.texture, nullptr);
    EXPECT_EQ(entry.pixels, engine::Size(64, 32)) << "source rects stay in the file's pixels";
    int width = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, 32);
    // Reductions go up to whole sixteenths: 0.49 × 16 = 7.84 becomes 8, which is 0.5 again, so
    // nothing is dropped. Below, 0.3 × 16 = 4.8 becomes 5, or 0.3125, and costs one more decode.
    store.setReduction(0.49f);  // the same step
    store.textureFor(path);
    EXPECT_EQ(store.getDecodeCount(), decodes + 1);
    store.setReduction(0.3f);
    EXPECT_EQ(store.getReduction(), 0.3125f) << "raised to the next sixteenth";
    store.textureFor(path);
    EXPECT_EQ(store.getDecodeCount(), decodes + 2);
    // Values above 1 are held at 1, the file's full size.
    store.setReduction(3.0f);
    EXPECT_EQ(store.getReduction(), 1.0f);
}

}  // namespace

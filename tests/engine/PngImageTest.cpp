/*
 * Checks that a PngImage written to a file reads back the same, and that reads and writes which
 * cannot succeed return false. Each test has its own temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PngImage.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PngImage;

TEST(PngImage, WritesAndReadsBackEveryPixelWithItsAlpha) {
    testsupport::TempDir files;
    // Width and height differ, so swapping them would show. The pixels set below add a
    // half-transparent and a fully transparent one to the opaque fill.
    engine::PngImage image(3, 2, {10, 20, 30, 255});
    image.setPixel(2, 1, {200, 100, 50, 128});
    image.setPixel(0, 1, {0, 0, 0, 0});
    std::string error;
    ASSERT_TRUE(image.write(files.file("a.png"), &error)) << error;

    engine::PngImage read;
    ASSERT_TRUE(engine::PngImage::read(files.file("a.png"), read, &error)) << error;
    EXPECT_EQ(read.getWidth(), 3);
    EXPECT_EQ(read.getHeight(), 2);
    EXPECT_EQ(read.bytes(), image.bytes());
    EXPECT_EQ(read.pixel(2, 1), (engine::Color4B{200, 100, 50, 128}));
}

TEST(PngImage, BadFilesAreRefusedWithAReasonAndLeaveTheImageEmpty) {
    testsupport::TempDir files;
    engine::PngImage good(4, 4, {1, 2, 3, 255});
    std::string error;
    ASSERT_TRUE(good.write(files.file("good.png"), &error));
    std::string bytes = files.read("good.png");

    const struct {
        const char* name;
        std::string content;
    } cases[] = {{"missing.png", ""},
                 {"text.png", "not a picture at all"},
                 {"truncated.png", bytes.substr(0, bytes.size() / 2)},
                 {"header-only.png", bytes.substr(0, 33)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row with empty content is never written, which makes it the missing file.
        if (!c.content.empty()) files.write(c.name, c.content);
        // Starts with pixels in it, so being empty afterwards shows that the failed read cleared
        // it.
        engine::PngImage image(2, 2);
        error.clear();
        EXPECT_FALSE(engine::PngImage::read(files.file(c.name), image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(PngImage, WritingAnEmptyImageOrIntoAMissingFolderFails) {
    testsupport::TempDir files;
    std::string error;
    EXPECT_FALSE(engine::PngImage().write(files.file("empty.png"), &error));
    // This image has a pixel, so only the missing folder can make the write fail.
    EXPECT_FALSE(engine::PngImage(1, 1).write(files.file("no/such/folder/x.png"), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

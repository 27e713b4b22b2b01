// Content from an installed source instead of the file system (as the APK's assets are read on
// a device): lookups, bounded reads, property lists, image headers and fonts go to the source
// for paths under its root, everything else still to the disk.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/content/ContentSource.h"
#include "engine/content/FileUtils.h"
#include "engine/content/Texture2D.h"
#include "engine/ui/FontFace.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ContentSource;
using engine::FileUtils;

// Files held in memory under kRoot.
class MemorySource : public ContentSource {
public:
    static constexpr const char* kRoot = "/memory-content/";

    // Keys are full paths that begin with kRoot, since every lookup compares the whole path it is
    // given.
    explicit MemorySource(std::map<std::string, std::string> files) : _files(std::move(files)) {}
    const std::string& root() const override { return _root; }
    // Only whole file paths are keys, so a folder such as IPAD is not found even though files lie
    // beneath it.
    bool isFile(const std::string& fullPath) const override { return _files.count(fullPath) != 0; }
    // A file over maxBytes is refused whole instead of being cut short. On failure only the error
    // is written and out keeps its old value; error must not be null, as it is written without a
    // check.
    bool read(const std::string& fullPath, std::size_t maxBytes, std::string* out,
              std::string* error) const override {
        auto file = _files.find(fullPath);
        if (file == _files.end()) return *error = "no such file", false;
        if (file->second.size() > maxBytes) return *error = "too large", false;
        *out = file->second;
        return true;
    }
    // The count is an upper limit: substr stops at the end of the file, so a shorter file succeeds
    // with all its bytes and the caller has to check the length it got.
    bool readHead(const std::string& fullPath, std::size_t count, std::string* out,
                  std::string* error) const override {
        auto file = _files.find(fullPath);
        if (file == _files.end()) return *error = "no such file", false;
        *out = file->second.substr(0, count);
        return true;
    }

private:
    // Held as a string because root() returns a reference, which needs an object that lives as
    // long as the source.
    std::string _root = kRoot;
    std::map<std::string, std::string> _files;
};

class ContentSourceTest : public EngineFixture {
protected:
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    void SetUp() override {
        EngineFixture::SetUp();
        // The image and the font are read from the disk first, while no source is installed and
        // the resource root is still the saved one.
        disk.writePng("tiny.png", 12, 34);
        std::string png = disk.read("tiny.png");
        std::string font = files.getStringFromFile(kSystemFont);
        // A missing font ends SetUp here. gtest then skips the test body but still runs TearDown,
        // which restores the saved settings either way.
        ASSERT_FALSE(font.empty()) << kSystemFont;
        std::string root = MemorySource::kRoot;
        // words.txt and tiny.png lie under IPAD and the rest directly under the root. broken.png
        // keeps 10 bytes: the 8-byte PNG signature and 2 more, so it ends before the image's width
        // and height.
        ContentSource::install(std::make_unique<MemorySource>(std::map<std::string, std::string>{
            {root + "IPAD/words.txt", "in the package"},
            {root + "data.plist",
             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>speed</key><integer>7</integer>"
             "</dict></plist>"},
            {root + "IPAD/tiny.png", png},
            {root + "broken.png", png.substr(0, 10)},
            {root + "font.ttf", font},
        }));
        files.setResourceRoot(root);
        files.setSearchPaths({"IPAD", ""});
    }
    // The file utilities are shared by the whole process, so the source, root and search paths
    // must all be put back or later tests would look under the memory root.
    void TearDown() override {
        ContentSource::install(nullptr);
        files.setResourceRoot(savedRoot);
        files.setSearchPaths(savedPaths);
        EngineFixture::TearDown();
    }

    // Must stay declared before the saved values: members are initialised in declaration order,
    // and both initialisers read through this reference before SetUp changes anything.
    FileUtils& files = FileUtils::shared();
    const std::string savedRoot = files.getResourceRoot();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    testsupport::TempDir disk;
};

TEST_F(ContentSourceTest, LookupsAndReadsUnderTheRootGoToTheSource) {
    EXPECT_EQ(files.fullPathForFilename("words.txt"), std::string(MemorySource::kRoot) + "IPAD/words.txt");
    EXPECT_EQ(files.getStringFromFile("words.txt"), "in the package");
    // The text is 14 bytes long, so a bound of 4 gives an empty string and not its first four
    // characters.
    EXPECT_EQ(files.getStringFromFile("words.txt", 4), "") << "the bound still holds";
    EXPECT_FALSE(files.isFileExist("missing.txt"));
    EXPECT_FALSE(files.isFileExist("IPAD")) << "a folder is no file";
    engine::ValueMap data = files.getValueMapFromFile("data.plist");
    ASSERT_EQ(data.count("speed"), 1u);
    EXPECT_EQ(data.at("speed").asInt(), 7);
}

TEST_F(ContentSourceTest, ImageHeadersAndFontsAreReadFromTheSource) {
    engine::Texture2D* image = engine::Texture2D::createWithFile(files.fullPathForFilename("tiny.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), engine::Size(12, 34));
    std::string error;
    EXPECT_EQ(engine::Texture2D::createWithFile(files.fullPathForFilename("broken.png"), &error), nullptr);
    EXPECT_EQ(error, "not a PNG file");

    std::unique_ptr<engine::FontFace> font = engine::FontFace::load(files.fullPathForFilename("font.ttf"));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->lineHeight(20.0f), 0.0f);
    EXPECT_GT(font->advance(0, U'W', 20.0f), 0.0f);
}

TEST_F(ContentSourceTest, PathsOutsideTheRootStillGoToTheDiskAndRemovingTheSourceForgetsIt) {
    std::string onDisk = disk.write("settings.txt", "on the disk");
    EXPECT_EQ(files.getStringFromFile(onDisk), "on the disk");
    EXPECT_NE(engine::FontFace::load(kSystemFont), nullptr);
    // The resource root still names the memory folder, so this lookup can succeed only if the
    // removed source, or a result remembered from it, is still consulted.
    ContentSource::install(nullptr);
    EXPECT_FALSE(files.isFileExist("words.txt"));
}

}  // namespace

// Content from an installed source instead of the file system (as the APK's assets are read on
// a device): lookups, bounded reads, property lists, image headers, decoded images, fonts and
// the renderers' glyphs go to the source for paths under its root, everything else still to the
// disk. And what the file utilities remember of it: each name is asked of the source once, each
// property list read once, until the search paths or the source change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentSource.h"
#include "engine/content/FileUtils.h"
#include "engine/content/Texture2D.h"
#include "engine/render/GlyphRaster.h"
#include "engine/render/PngImage.h"
#include "engine/services/AudioPlayer.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ContentSource;
using engine::FileUtils;

// How often the source was asked about each path, by kind of question.
struct Asked {
    // Both maps are keyed by full path. Indexing a path that was not asked about gives 0, so a
    // test expecting 1 fails both when the question was not put and when it was put twice.
    // readHead is not counted.
    std::map<std::string, int> isFile;
    std::map<std::string, int> read;
    int isFileTotal() const {
        int total = 0;
        for (const auto& [path, count] : isFile) total += count;
        return total;
    }
};

// Files held in memory under kRoot; counts the questions in `*asked`.
class MemorySource : public ContentSource {
public:
    static constexpr const char* kRoot = "/memory-content/";

    // `asked` is borrowed and must outlive the source. The fixture sees to that: it owns the
    // counter, and its TearDown takes the source out before the counter goes.
    MemorySource(std::map<std::string, std::string> files, Asked* asked)
        : _files(std::move(files)), _asked(asked) {}
    const std::string& root() const override { return _root; }
    // Matches whole keys, so a folder is not found although paths begin with it. The method can be
    // const and still count, because the counter is reached through a pointer.
    bool isFile(const std::string& fullPath) const override {
        ++_asked->isFile[fullPath];
        return _files.count(fullPath) != 0;
    }
    // Counts the attempt before looking, so failed reads count too. A file of exactly `maxBytes`
    // is allowed; a larger one is refused whole and not cut: the 14 bytes of words.txt under a
    // bound of 4 give "too large", and getStringFromFile then returns an empty string.
    bool read(const std::string& fullPath, std::size_t maxBytes, std::string* out,
              std::string* error) const override {
        ++_asked->read[fullPath];
        auto file = _files.find(fullPath);
        if (file == _files.end()) return *error = "no such file", false;
        if (file->second.size() > maxBytes) return *error = "too large", false;
        *out = file->second;
        return true;
    }
    // Gives at most `count` bytes, without an error when the file is shorter, as the 10 bytes of
    // broken.png may be; the caller has to cope with a short head.
    bool readHead(const std::string& fullPath, std::size_t count, std::string* out,
                  std::string* error) const override {
        auto file = _files.find(fullPath);
        if (file == _files.end()) return *error = "no such file", false;
        *out = file->second.substr(0, count);
        return true;
    }

private:
    // Kept as a member because root() returns a reference; a string built from kRoot inside the
    // call would be gone when it returned.
    std::string _root = kRoot;
    std::map<std::string, std::string> _files;
    Asked* _asked;
};

class ContentSourceTest : public EngineFixture {
protected:
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The search paths try IPAD first and then the root itself, so words.txt is found at the first
    // try and data.plist at the second. A missing system font fails the ASSERT, which skips the
    // test body but not TearDown.
    void SetUp() override {
        EngineFixture::SetUp();
        disk.writePng("tiny.png", 12, 34);
        std::string png = disk.read("tiny.png");
        std::string font = files.getStringFromFile(kSystemFont);
        ASSERT_FALSE(font.empty()) << kSystemFont;
        ContentSource::install(std::make_unique<MemorySource>(contents(png, font), &asked));
        files.setResourceRoot(root);
        files.setSearchPaths({"IPAD", ""});
    }
    std::map<std::string, std::string> contents(const std::string& png, const std::string& font) {
        return {
            {root + "IPAD/words.txt", "in the package"},
            {root + "data.plist",
             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>speed</key><integer>7</integer>"
             "</dict></plist>"},
            {root + "IPAD/tiny.png", png},
            {root + "broken.png", png.substr(0, 10)},
            {root + "font.ttf", font},
            {root + "sparks.plist",
             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>5"
             "</integer><key>duration</key><real>-1</real></dict></plist>"},
            {root + "Sounds/jump.ogg", "not decoded here"},
        };
    }
    // FileUtils and the installed source are shared beyond this test, so what SetUp changed is put
    // back here for the tests that follow.
    void TearDown() override {
        ContentSource::install(nullptr);
        files.setResourceRoot(savedRoot);
        files.setSearchPaths(savedPaths);
        EngineFixture::TearDown();
    }

    const std::string root = MemorySource::kRoot;
    Asked asked;
    // Members are initialised from top to bottom, so `files` has to precede the two saved values
    // that are read through it. They are read when the fixture is built, before SetUp replaces the
    // root and the paths.
    FileUtils& files = FileUtils::shared();
    const std::string savedRoot = files.getResourceRoot();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    testsupport::TempDir disk;
};

TEST_F(ContentSourceTest, LookupsAndReadsUnderTheRootGoToTheSource) {
    EXPECT_EQ(files.fullPathForFilename("words.txt"), std::string(MemorySource::kRoot) + "IPAD/words.txt");
    EXPECT_EQ(files.getStringFromFile("words.txt"), "in the package");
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
    // broken.png is only the first 10 bytes of the good picture: the 8-byte PNG signature and 2
    // bytes of what follows. The failure must show as a null pointer with a reason, not as a
    // texture of some made-up size.
    EXPECT_EQ(engine::Texture2D::createWithFile(files.fullPathForFilename("broken.png"), &error), nullptr);
    EXPECT_EQ(error, "not a PNG file");

    std::unique_ptr<engine::FontFace> font = engine::FontFace::load(files.fullPathForFilename("font.ttf"));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->lineHeight(20.0f), 0.0f);
    EXPECT_GT(font->advance(0, U'W', 20.0f), 0.0f);
}

// What the renderers draw: the pixels of an image and the glyphs of a font, from the source.
TEST_F(ContentSourceTest, TheRenderersDecodeImagesAndRasteriseGlyphsFromTheSource) {
    engine::PngImage image;
    std::string error;
    ASSERT_TRUE(engine::PngImage::read(files.fullPathForFilename("tiny.png"), image, &error)) << error;
    EXPECT_EQ(image.getWidth(), 12);
    EXPECT_EQ(image.getHeight(), 34);
    // `image` still holds the 12 by 34 picture from the read above, so this also checks that a
    // failed read empties it and does not leave the old pixels.
    EXPECT_FALSE(engine::PngImage::read(files.fullPathForFilename("broken.png"), image, &error));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_FALSE(engine::PngImage::read(root + "missing.png", image, &error));
    EXPECT_EQ(error, "no such file");

    engine::GlyphRaster glyphs;
    engine::GlyphRaster::Image glyph;
    ASSERT_TRUE(glyphs.rasterise(root + "font.ttf", 24, U'W', glyph));
    EXPECT_GT(glyph.width, 0);
    EXPECT_GT(glyph.height, 0);
    EXPECT_FALSE(glyphs.hasFont(root + "broken.png")) << "not a font";
    EXPECT_EQ(asked.read[root + "font.ttf"], 1) << "the raster reads a font once";
    // Another size and another letter, yet no second read: the font is remembered by its path, not
    // per size or glyph.
    EXPECT_TRUE(glyphs.rasterise(root + "font.ttf", 30, U'A', glyph));
    EXPECT_EQ(asked.read[root + "font.ttf"], 1);
}

TEST_F(ContentSourceTest, ANameIsAskedOfTheSourceOnceWhetherItAnswersOrNot) {
    // Only the first round reaches the source. There words.txt costs one question, data.plist two
    // (a miss in IPAD, then the hit at the root), missing.txt two misses, and the full path one
    // more, which makes 2 for data.plist at the root.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(files.fullPathForFilename("words.txt"), root + "IPAD/words.txt");
        EXPECT_EQ(files.fullPathForFilename("data.plist"), root + "data.plist");
        EXPECT_FALSE(files.isFileExist("missing.txt"));
        EXPECT_TRUE(files.isFileExist(root + "data.plist")) << "a full path under the root too";
    }
    EXPECT_EQ(asked.isFile[root + "IPAD/words.txt"], 1);
    EXPECT_EQ(asked.isFile[root + "IPAD/data.plist"], 1) << "the miss under the first search path";
    EXPECT_EQ(asked.isFile[root + "data.plist"], 2) << "once by its name, once by its full path";
    EXPECT_EQ(asked.isFile[root + "IPAD/missing.txt"], 1);
    EXPECT_EQ(asked.isFile[root + "missing.txt"], 1);

    // A sound's name tried with each fallback extension: once for every play.
    const int before = asked.isFileTotal();
    EXPECT_EQ(engine::AudioPlayer::resolveSoundFile("Sounds/jump.mp3"), root + "Sounds/jump.ogg");
    const int firstTime = asked.isFileTotal() - before;
    // Two names under two search paths give the minimum: jump.mp3 misses in IPAD and at the root,
    // jump.ogg misses in IPAD and is found at the root. Other extensions tried in between would
    // only raise the count, hence GE.
    EXPECT_GE(firstTime, 4);
    EXPECT_EQ(engine::AudioPlayer::resolveSoundFile("Sounds/jump.mp3"), root + "Sounds/jump.ogg");
    EXPECT_EQ(asked.isFileTotal() - before, firstTime);
}

TEST_F(ContentSourceTest, PropertyListsAndParticleFilesAreReadOnce) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(files.getValueMapFromFile("data.plist").at("speed").asInt(), 7);
    EXPECT_EQ(asked.read[root + "data.plist"], 1);
    // Each create gives a particle system built from the same property list, but only the first
    // one may cost a read.
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystemQuad* sparks = engine::ParticleSystemQuad::create("sparks.plist");
        ASSERT_NE(sparks, nullptr);
        EXPECT_EQ(sparks->getTotalParticles(), 5);
    }
    EXPECT_EQ(asked.read[root + "sparks.plist"], 1);
}

// The search paths, the root or the source changing forgets every answer and every file.
TEST_F(ContentSourceTest, ChangingWhereContentIsFoundForgetsWhatWasRemembered) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* wordsAt;  // where "words.txt" is found after the change
    };
    // Setting the root to the value it already has is among the changes: the setter must forget
    // even then. An empty `wordsAt` means not found: with only the root searched, words.txt in
    // IPAD is out of reach.
    const std::vector<Change> changes{
        {"search paths set", [this] { files.setSearchPaths({""}); }, ""},
        {"search path added", [this] { files.addSearchPath("Other", true); }, "IPAD/"},
        {"root set", [this] { files.setResourceRoot(MemorySource::kRoot); }, "IPAD/"},
        {"forgotten", [this] { files.forgetRemembered(); }, "IPAD/"},
        {"source installed",
         [this] {
             std::string png = disk.read("tiny.png");
             ContentSource::install(std::make_unique<MemorySource>(contents(png, ""), &asked));
         },
         "IPAD/"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Undoes the paths the previous round left; the two lookups after it fill the memory so
        // that there is something to forget. Only then are the counters cleared, in place, since
        // the source keeps the address of `asked`.
        files.setSearchPaths({"IPAD", ""});
        EXPECT_EQ(files.getValueMapFromFile("data.plist").at("speed").asInt(), 7);
        files.fullPathForFilename("words.txt");
        asked = Asked{};
        change.apply();
        const std::string words = files.fullPathForFilename("words.txt");
        EXPECT_EQ(words, change.wordsAt[0] ? root + change.wordsAt + "words.txt" : std::string());
        EXPECT_EQ(files.getValueMapFromFile("data.plist").at("speed").asInt(), 7);
        EXPECT_EQ(asked.read[root + "data.plist"], 1) << "read again after the change";
        EXPECT_GE(asked.isFileTotal(), 1) << "looked up again after the change";
    }
}

TEST_F(ContentSourceTest, PathsOutsideTheRootStillGoToTheDiskAndRemovingTheSourceForgetsIt) {
    std::string onDisk = disk.write("settings.txt", "on the disk");
    EXPECT_EQ(files.getStringFromFile(onDisk), "on the disk");
    EXPECT_NE(engine::FontFace::load(kSystemFont), nullptr);
    ContentSource::install(nullptr);
    EXPECT_FALSE(files.isFileExist("words.txt"));
}

// A file outside the content (the writable folder: an override a tester drops there) is looked
// up and read afresh each time, so it is seen as soon as it is there and as it is now.
TEST_F(ContentSourceTest, FilesOutsideTheContentAreNeverRemembered) {
    const std::string override = disk.file("override.plist");
    // Asked before the file exists, so that a remembered miss would make the check after the write
    // fail.
    EXPECT_FALSE(files.isFileExist(override));
    disk.write("override.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>speed</key><integer>1</integer>"
               "</dict></plist>");
    EXPECT_TRUE(files.isFileExist(override));
    EXPECT_EQ(files.getValueMapFromFile(override).at("speed").asInt(), 1);
    disk.write("override.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>speed</key><integer>2</integer>"
               "</dict></plist>");
    // The two versions differ in one digit and have the same length, so only reading the file
    // again shows the new value.
    EXPECT_EQ(files.getValueMapFromFile(override).at("speed").asInt(), 2);
}

}  // namespace

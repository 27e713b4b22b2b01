// Every name of assets/manifest.txt resolves in the built assets folder, as the kind of
// content the manifest says it is.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/Texture2D.h"
#include "engine/services/AudioPlayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/assets/BuiltAssetsTest.h"
#include "tests/assets/ContentManifest.h"
#include "tests/assets/WavClip.h"

namespace assetstest {
namespace {

using engine::FileUtils;

// Looping clips must be long enough to loop without a drone; one-shots long enough to hear.
constexpr double kShortestLoopSeconds = 1.0;
// At 22050 samples a second, the lowest rate accepted below, this is 441 samples.
constexpr double kShortestClipSeconds = 0.02;
// A clip whose peak is below a tenth of full scale would be all but silent.
constexpr double kQuietestPeak = 0.1;

// The particle systems the game stops itself (the high-score banner's showers) run until then;
// every other one is a burst that ends and removes itself.
const std::set<std::string> kLoopingParticles = {"Particles/particlePlist/highScoreNew.plist",
                                                 "Particles/particlePlist/flowers.plist"};

// Matched against the manifest name as written, extension included. A loop that is missing here is
// held only to the shorter one-shot limit.
const std::set<std::string> kLoopingSounds = {"Sounds/SuperBlast.mp3", "Sounds/VelmaroFlywithgirl.mp3",
                                              "Sounds/BGMusic/FastBreakbeat(Full).mp3"};

// Prefix for failure messages that leads back to the manifest line, for example "manifest.txt:12
// Sounds/SuperBlast.mp3".
std::string where(const ManifestEntry& e) { return "manifest.txt:" + std::to_string(e.line) + " " + e.name; }

// Keeps the trailing slash so that a file name can be appended directly:
// "Particles/particlePlist/flowers.plist" gives "Particles/particlePlist/". A bare name gives an
// empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class ManifestCompletenessTest : public BuiltAssetsTest {};

TEST_F(ManifestCompletenessTest, ListsEveryKindAndNoNameTwice) {
    std::set<std::string> seen;
    for (const ManifestEntry& e : shippedManifest().entries()) {
        // Kind, name and sheet form the key together, so one frame name may appear under two
        // sheets; insert reports false only when all three repeat.
        EXPECT_TRUE(seen.insert(e.kind + " " + e.name + " " + e.sheet).second)
            << where(e) << " is listed twice";
    }
    // The other tests loop over one kind and would pass without checking anything if it had no
    // entries. "external" is left out, so a manifest without device paths is accepted.
    for (const char* kind : {"sheet", "frame", "image", "skeleton", "particle", "sound", "font", "data"}) {
        EXPECT_FALSE(shippedManifest().ofKind(kind).empty()) << "no " << kind << " listed";
    }
}

TEST_F(ManifestCompletenessTest, EverySheetLoadsAndHoldsItsFrames) {
    std::map<std::string, std::vector<ManifestEntry>> framesBySheet;
    // Grouping first lets the loop below load a sheet once for all its frames.
    for (const ManifestEntry& e : shippedManifest().ofKind("frame")) framesBySheet[e.sheet].push_back(e);
    std::set<std::string> sheets;
    for (const ManifestEntry& e : shippedManifest().ofKind("sheet")) sheets.insert(e.name);
    for (const auto& [sheet, frames] : framesBySheet) {
        // Does not stop the test: a sheet that is missing from the list is reported, then loaded
        // so its frames are still checked.
        EXPECT_TRUE(sheets.count(sheet)) << "frames name the sheet " << sheet << ", which is not listed";
        // Only this sheet is loaded, so a frame that another sheet holds does not count.
        engine::SpriteFrameCache::shared().removeAllSpriteFrames();
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) << sheet;
        for (const ManifestEntry& frame : frames) {
            // This plain pointer is used only within this pass, before the cache is cleared for
            // the next sheet.
            engine::SpriteFrame* found = engine::SpriteFrameCache::shared().getSpriteFrameByName(frame.name);
            EXPECT_NE(found, nullptr) << where(frame) << " is not in " << sheet;
            if (found) {
                // The product is zero when either side is zero, so one comparison covers both.
                EXPECT_GT(found->getOriginalSize().width * found->getOriginalSize().height, 0.0f)
                    << where(frame);
            }
        }
    }
}

TEST_F(ManifestCompletenessTest, EveryImageIsAPng) {
    for (const ManifestEntry& e : shippedManifest().ofKind("image")) {
        const std::string path = FileUtils::shared().fullPathForFilename(e.name);
        // Tested before loading, so that a name the search paths cannot find is told apart from a
        // file that fails to load, which is reported with its own error text.
        ASSERT_FALSE(path.empty()) << where(e) << " does not exist";
        std::string error;
        engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithFile(path, &error));
        ASSERT_TRUE(texture) << where(e) << ": " << error;
        EXPECT_GT(texture->getPixelsWide() * texture->getPixelsHigh(), 0.0f) << where(e);
    }
}

// The atlas names its page image on its first line and the page's size on "size: w,h".
void expectAtlasPage(const ManifestEntry& e) {
    // The manifest gives a skeleton's name without extension; the test below adds ".json" and
    // ".atlas" to the same stem.
    const std::string atlas = FileUtils::shared().getStringFromFile(e.name + ".atlas");
    std::istringstream lines(atlas);
    std::string page, sizeLine;
    // The two lines are taken strictly in order, so a blank line at the top would be read as the
    // page name. getline drops only the newline: a carriage return left in the text would break
    // the lookup and the comparison below.
    std::getline(lines, page);
    std::getline(lines, sizeLine);
    // The page name is relative to the atlas, so the atlas's folder goes in front of it.
    const std::string pagePath = FileUtils::shared().fullPathForFilename(folderOf(e.name) + page);
    // Leaves only this helper; the calling test continues with its next skeleton.
    ASSERT_FALSE(pagePath.empty()) << where(e) << ": atlas page \"" << page << "\" is missing";
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithFile(pagePath));
    ASSERT_TRUE(texture) << where(e);
    std::ostringstream expected;
    // Rebuilds the line from the real image and compares it as text, so spacing counts too. A page
    // of 512 by 256 pixels must read "size: 512,256".
    expected << "size: " << texture->getPixelsWide() << "," << texture->getPixelsHigh();
    EXPECT_EQ(sizeLine, expected.str()) << where(e) << ": the atlas and its page image disagree";
}

TEST_F(ManifestCompletenessTest, EverySkeletonLoadsWithItsAtlasAndPage) {
    for (const ManifestEntry& e : shippedManifest().ofKind("skeleton")) {
        engine::RefPtr<engine::SkeletonAnimation> skeleton(
            engine::SkeletonAnimation::createWithJsonFile(e.name + ".json", e.name + ".atlas", 1.0f));
        ASSERT_TRUE(skeleton) << where(e);
        // As with a missing atlas page, this does not stop the loop, so one run can report several
        // broken skeletons.
        EXPECT_FALSE(skeleton->isEmpty()) << where(e) << " did not load";
        EXPECT_FALSE(skeleton->getAnimationNames().empty()) << where(e) << " has no animation";
        expectAtlasPage(e);
    }
}

TEST_F(ManifestCompletenessTest, EveryParticleFileHasItsValuesAndTexture) {
    static const char* const kRequired[] = {
        "duration",        "maxParticles",   "particleLifespan", "particleLifespanVariance", "startColorRed",
        "startColorGreen", "startColorBlue", "startColorAlpha",  "finishColorAlpha",         "speed",
        "angle",           "emissionRate",   "textureFileName"};
    for (const ManifestEntry& e : shippedManifest().ofKind("particle")) {
        const engine::ValueMap values = FileUtils::shared().getValueMapFromFile(e.name);
        ASSERT_FALSE(values.empty()) << where(e) << " does not parse";
        // Names each lacking key before the lines below read values with at(), which needs the key
        // to be present.
        for (const char* key : kRequired) EXPECT_TRUE(values.count(key)) << where(e) << " lacks " << key;
        EXPECT_GT(values.at("maxParticles").asInt(), 0) << where(e);
        EXPECT_GT(values.at("particleLifespan").asFloat(), 0.0f) << where(e);
        const float duration = values.at("duration").asFloat();
        if (kLoopingParticles.count(e.name)) {
            // Exact comparison is sound because a float holds -1 exactly; other negative durations
            // are refused.
            EXPECT_EQ(duration, -1.0f) << where(e) << " must run until the game stops it";
        } else {
            EXPECT_GT(duration, 0.0f) << where(e) << " must end, or it never removes itself";
        }
        // The texture name is relative to the particle file's folder, as the page is to its atlas.
        const std::string texture = folderOf(e.name) + values.at("textureFileName").asString();
        EXPECT_FALSE(FileUtils::shared().fullPathForFilename(texture).empty())
            << where(e) << ": no " << texture;
        // The checks above treat the file as plain data. Building the system from the same name
        // shows whether the engine's own reading finds the particle count and texture too.
        engine::RefPtr<engine::ParticleSystemQuad> system(engine::ParticleSystemQuad::create(e.name));
        ASSERT_TRUE(system) << where(e);
        EXPECT_GT(system->getTotalParticles(), 0) << where(e);
        EXPECT_NE(system->getTexture(), nullptr) << where(e) << ": the engine found no texture";
    }
}

TEST_F(ManifestCompletenessTest, EverySoundResolvesToAnAudibleClip) {
    for (const ManifestEntry& e : shippedManifest().ofKind("sound")) {
        // The manifest name may end in ".mp3", yet the resolved file is parsed as a WAV clip
        // below, so the name has to be resolved before it is read.
        const std::string file = engine::AudioPlayer::resolveSoundFile(e.name);
        ASSERT_FALSE(file.empty()) << where(e) << ": no clip of that stem";
        WavClip clip;
        std::string error;
        // Must come before the getters below, which describe the parsed clip; a failed parse ends
        // the test.
        ASSERT_TRUE(clip.parse(FileUtils::shared().getStringFromFile(file), error))
            << where(e) << ": " << error;
        EXPECT_EQ(clip.bitsPerSample(), 16) << where(e);
        EXPECT_GE(clip.sampleRate(), 22050) << where(e);
        EXPECT_GE(clip.peak(), kQuietestPeak) << where(e) << " is (nearly) silent";
        // The limit depends on the clip's use: half a second passes for a one-shot but fails for a
        // loop.
        EXPECT_GE(clip.seconds(), kLoopingSounds.count(e.name) ? kShortestLoopSeconds : kShortestClipSeconds)
            << where(e);
    }
}

TEST_F(ManifestCompletenessTest, EveryFontLaysOutText) {
    for (const ManifestEntry& e : shippedManifest().ofKind("font")) {
        // Separates a missing font file from one that is found but gives text no width.
        ASSERT_TRUE(FileUtils::shared().isFileExist(e.name)) << where(e) << " does not exist";
        engine::RefPtr<engine::Label> label(engine::Label::createWithTTF("Run 123", e.name, 30.0f));
        ASSERT_TRUE(label) << where(e);
        EXPECT_GT(label->getContentSize().width, 0.0f) << where(e) << " lays out nothing";
    }
}

TEST_F(ManifestCompletenessTest, EveryDataFileParses) {
    for (const ManifestEntry& e : shippedManifest().ofKind("data")) {
        EXPECT_FALSE(FileUtils::shared().getValueMapFromFile(e.name).empty())
            << where(e) << " does not parse";
    }
    // SetUp cleared the log, so this counts errors logged since then. A file that yields a
    // non-empty map but logs an error on the way still fails here.
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 0u);
}

// Names read from the device are never shipped: they must be absolute and outside the folder.
TEST_F(ManifestCompletenessTest, ExternalNamesAreDevicePathsNotShippedFiles) {
    for (const ManifestEntry& e : shippedManifest().ofKind("external")) {
        EXPECT_EQ(e.name.front(), '/') << where(e);
        // Takes the text after the last slash: "/a/b.png" gives "b.png". Without a slash, npos + 1
        // wraps to 0 and the whole name is used.
        const std::string shippedTwin = e.name.substr(e.name.rfind('/') + 1);
        // Here an empty path is the wanted result, the reverse of the image test.
        EXPECT_TRUE(FileUtils::shared().fullPathForFilename(shippedTwin).empty()) << where(e);
    }
}

}  // namespace
}  // namespace assetstest

// The baker: it refuses malformed sources with the file and line and writes nothing then, and
// what it writes is what the engine reads.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "tests/assets/BuiltAssetsTest.h"
#include "tests/assets/WavClip.h"
#include "tests/support/TempDir.h"
#include "tools/baker/FrameManifest.h"
#include "tools/baker/SheetPacker.h"
#include "tools/baker/SoundManifest.h"
#include "tools/baker/StagedFiles.h"
#include "tools/baker/Synth.h"

namespace assetstest {
namespace {

constexpr const char* kGoodFrames =
    "# two frames and an image\n"
    "Sheet.plist red.png 40 30 #ff0000 panel \"OK\"\n"
    "Sheet.plist \"with blank.png\" 25 60 #00ff0080 heart\n"
    "image pics/square.png 16 16 #0000ff round\n";
// A tenth of a second at gain 0.5. The last test reads both numbers back from the written clip.
constexpr const char* kGoodSounds = "sfx/beep.wav once 0.5 sine:880:0.1:decay\n";

struct Bad {
    // One manifest line, for frames or for sounds.
    const char* line;
    const char* says;  // part of the message
};

// Each line is put as line 3 of an otherwise good manifest.
const Bad kBadFrameLines[] = {
    {"Sheet.plist a.png 10 10 #ffffff", "found 5 fields"},
    {"Sheet.txt a.png 10 10 #ffffff rect", "must be \"image\" or a relative path ending in .plist"},
    {"Sheet.plist a.jpg 10 10 #ffffff rect", "must be a relative path ending in .png"},
    {"Sheet.plist ../a.png 10 10 #ffffff rect", "must be a relative path ending in .png"},
    {"Sheet.plist a.png 0 10 #ffffff rect", "two whole numbers from 1 to 2048"},
    {"Sheet.plist a.png 10 4000 #ffffff rect", "two whole numbers from 1 to 2048"},
    {"Sheet.plist a.png ten 10 #ffffff rect", "two whole numbers"},
    {"Sheet.plist a.png 10 10 #fffff rect", "must be #rrggbb or #rrggbbaa"},
    {"Sheet.plist a.png 10 10 ffffff rect", "must be #rrggbb or #rrggbbaa"},
    {"Sheet.plist a.png 10 10 #ffffff blob", "unknown shape \"blob\""},
    {"Sheet.plist \"a.png 10 10 #ffffff rect", "a double quote is not closed"},
    {"Sheet.plist a.png 10 10 #ffffff rect \"A<B\"", "no glyph for '<'"},
    {"Sheet.plist a.png 20 20 #ffffff rect \"FAR TOO LONG\"", "does not fit a 20 x 20 frame"},
    {"Sheet.plist a.png 60 20 #ffffff rect \"OK\" sideways", "must be middle, top or bottom"},
    {"Sheet.plist red.png 10 10 #ffffff rect", "\"red.png\" is listed twice in Sheet.plist"},
};

std::string withLineThree(const char* line) {
    return std::string("# header\nSheet.plist red.png 40 30 #ff0000 panel\n") + line +
           "\nimage b.png 4 4 #000000 rect\n";
}

TEST(BakerManifestTest, RejectsEachMalformedFrameLineWithFileAndLine) {
    for (const Bad& bad : kBadFrameLines) {
        baker::FrameManifest manifest;
        std::string error;
        EXPECT_FALSE(manifest.parse("frames.txt", withLineThree(bad.line), error)) << bad.line;
        // A match at position 0 is asked for, so the file and line must open the message. The
        // reason is looked for separately below.
        EXPECT_EQ(error.rfind("frames.txt:3: ", 0), 0u) << bad.line << " -> " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.line << " -> " << error;
    }
}

TEST(BakerManifestTest, RejectsMalformedSoundLines) {
    const Bad kBadSoundLines[] = {
        {"a.mp3 once 0.5 sine:440:0.1", "must be a relative path ending in .wav"},
        {"a.wav sometimes 0.5 sine:440:0.1", "must be once or loop"},
        {"a.wav once 2 sine:440:0.1", "gain \"2\""},
        {"a.wav once 0.5 buzz:440:0.1", "part \"buzz:440:0.1\""},
        {"a.wav once 0.5 sine:5:0.1", "part \"sine:5:0.1\""},
        {"a.wav once 0.5 sine:440:0.1:wobble", "part \"sine:440:0.1:wobble\""},
        {"a.wav loop 0.5 sine:440:0.1 breakbeat:120:2", "must be the only part"},
        {"a.wav once 0.5 sine:440:31", "part \"sine:440:31\""},
    };
    for (const Bad& bad : kBadSoundLines) {
        baker::SoundManifest manifest;
        std::string error;
        EXPECT_FALSE(
            manifest.parse("sounds.txt", std::string("ok.wav once 0.5 sine:440:0.1\n") + bad.line, error))
            << bad.line;
        EXPECT_EQ(error.rfind("sounds.txt:2: ", 0), 0u) << bad.line << " -> " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.line << " -> " << error;
    }
}

TEST(BakerManifestTest, ColoursAreFieldsAndHashBlankStartsAComment) {
    baker::FrameManifest manifest;
    std::string error;
    // The hash has two meanings here. "#102030" is a colour because a digit follows the hash,
    // while "# a note" and the lone "#" are comments, so the two lines give a single frame.
    ASSERT_TRUE(manifest.parse("frames.txt", "S.plist a.png 8 8 #102030 rect   # a note\n#\n", error))
        << error;
    ASSERT_EQ(manifest.frames().size(), 1u);
    EXPECT_EQ(manifest.frames()[0].colour.g, 0x20);
    // Six digits carry no alpha, so the colour is opaque.
    EXPECT_EQ(manifest.frames()[0].colour.a, 0xff);
}

// The packer is judged by its rules and not by exact positions, so another packing order may pass
// as long as sizes, margins and gaps hold.
TEST(SheetPackerTest, PlacesEveryFrameInsideTheTextureWithoutOverlapOrTouching) {
    std::vector<baker::PackedRect> sizes;
    // The remainders give a scattered but repeatable mix: widths from 8 to 307 and heights from 6
    // to 255, for example 45 x 59 for i = 1. No random numbers are used, so a failure can be
    // repeated.
    for (int i = 0; i < 60; ++i) sizes.push_back({0, 0, 8 + (i * 37) % 300, 6 + (i * 53) % 250});
    // One very large frame is added last, so the packer also has to fit a piece far bigger than
    // the rest.
    sizes.push_back({0, 0, 768, 1212});
    baker::SheetPacker packer;
    std::vector<baker::PackedRect> rects;
    ASSERT_TRUE(packer.pack(sizes, rects));
    ASSERT_EQ(rects.size(), sizes.size());
    const int pad = baker::SheetPacker::kPadding;
    // Results are matched to the requests by index, so the packer has to return them in the order
    // given, whatever order it places them in.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto& a = rects[i];
        EXPECT_EQ(a.width, sizes[i].width);
        EXPECT_EQ(a.height, sizes[i].height);
        // The padding is owed to the borders of the texture as well as between frames.
        EXPECT_TRUE(a.x >= pad && a.y >= pad && a.x + a.width + pad <= packer.textureWidth() &&
                    a.y + a.height + pad <= packer.textureHeight())
            << "frame " << i << " leaves the texture";
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const auto& b = rects[j];
            // Two frames are apart when a full padding separates them on at least one axis, and
            // being close on the other is then allowed. Starting j after i tests each pair once.
            const bool apart = a.x + a.width + pad <= b.x || b.x + b.width + pad <= a.x ||
                               a.y + a.height + pad <= b.y || b.y + b.height + pad <= a.y;
            EXPECT_TRUE(apart) << "frames " << i << " and " << j << " are closer than the padding";
        }
    }
    // A power of two has a single bit set, so it shares none with the number below it: 1024 & 1023
    // is 0, whereas 768 & 767 is 512.
    EXPECT_EQ(packer.textureWidth() & (packer.textureWidth() - 1), 0) << "the width is a power of two";
}

TEST(StagedFilesTest, AGroupThatIsNotCommittedLeavesNothingBehind) {
    testsupport::TempDir dir;
    // A plain file takes the name the second target needs for its folder, so staging below it has
    // to fail whatever rights the test runs with.
    dir.write("blocker", "a file where a folder would have to be");
    {
        // The block ends without a commit, so the destructor has to clear away the first file,
        // which was staged successfully before the second failed.
        baker::StagedFiles files;
        std::string error;
        ASSERT_TRUE(files.stage(dir.file("sheet.png"), "png", error)) << error;
        EXPECT_FALSE(files.stage(dir.file("blocker/sheet.plist"), "plist", error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(dir.exists("sheet.png"));
    // The whole folder is scanned, not just the target name, because a staged file may lie there
    // under another name until it is committed.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "blocker") << "left behind: " << entry.path();
    }
}

TEST(SynthTest, ClipsPeakAtTheirGainLastTheirLengthAndASilentOneIsRefused) {
    baker::SoundManifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.parse("sounds.txt",
                               "tone.wav once 0.5 sine:440:0.1:decay noise:2000:0.05\n"
                               "beat.wav loop 0.6 breakbeat:120:1\n"
                               "quiet.wav once 0.5 rest:100:0.2\n",
                               error))
        << error;
    std::vector<float> samples;
    ASSERT_TRUE(baker::Synth::render(manifest.sounds()[0], samples, error)) << error;
    // Parts follow one another, so their lengths add up. Each is cut to whole samples by itself
    // before the sum, as cutting the sum of 0.15 seconds could differ by one sample.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.1 * baker::Synth::kSampleRate) +
                                  static_cast<std::size_t>(0.05 * baker::Synth::kSampleRate));
    // The peak is taken over the absolute values because a wave may reach its extreme below zero.
    // The gain of 0.5 applies to the clip as a whole, not to each of its two parts.
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    ASSERT_TRUE(baker::Synth::render(manifest.sounds()[1], samples, error)) << error;
    // At 120 beats a minute a beat lasts half a second, so the four beats of one bar take 2
    // seconds.
    EXPECT_NEAR(static_cast<double>(samples.size()) / baker::Synth::kSampleRate, 2.0, 0.01)
        << "one bar at 120 bpm";
    // A clip made only of a rest passes the manifest's parser, so silence is found when the
    // samples are made and the message carries no file or line.
    EXPECT_FALSE(baker::Synth::render(manifest.sounds()[2], samples, error));
    EXPECT_EQ(error, "the clip is silent");
}

// Runs the baker program; returns its exit status and leaves its error output in `errors`.
int runBaker(const testsupport::TempDir& dir, const std::string& frames, const std::string& sounds,
             std::string& errors) {
    // The stamp is placed inside the output folder, where the tests look for it as the sign of a
    // completed bake. Only the error output is kept.
    const std::string command =
        std::string("'") + BRONTAIL_BAKER_PROGRAM + "' --frames '" + dir.write("frames.txt", frames) +
        "' --sounds '" + dir.write("sounds.txt", sounds) + "' --out '" + dir.file("out") + "' --stamp '" +
        dir.file("out/.baked") + "' >/dev/null 2>'" + dir.file("errors.txt") + "'";
    const int status = std::system(command.c_str());
    errors = dir.read("errors.txt");
    // -1 stands for a baker that did not exit by itself, which keeps a crash apart from the status
    // 1 the tests expect for bad input.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BakerProgramTest : public BuiltAssetsTest {};

TEST_F(BakerProgramTest, AMalformedLineStopsTheBakeBeforeAnythingIsWritten) {
    testsupport::TempDir dir;
    std::string errors;
    // A good bake comes first, so there is earlier output that the failing one could damage.
    ASSERT_EQ(runBaker(dir, kGoodFrames, kGoodSounds, errors), 0) << errors;
    const std::string sheetBefore = dir.read("out/Sheet.plist"), imageBefore = dir.read("out/Sheet.png");
    // If the first sheet read as empty, the later comparison could succeed without proving
    // anything.
    ASSERT_FALSE(sheetBefore.empty());
    // The stamp of the good bake is removed by hand, so one found after the failing bake could
    // only have been written by that bake.
    std::filesystem::remove(dir.file("out/.baked"));

    // The added line belongs to a sheet that already exists, so a baker that wrote as it read
    // would have replaced Sheet.plist before it reached the fault.
    const std::string changed = std::string(kGoodFrames) + "Sheet.plist more.png 12 12 #123456 star\n";
    EXPECT_EQ(runBaker(dir, changed, kGoodSounds, errors), 1);
    EXPECT_NE(errors.find("frames.txt:5: unknown shape \"star\""), std::string::npos) << errors;
    EXPECT_EQ(dir.read("out/Sheet.plist"), sheetBefore) << "the previous sheet was touched";
    EXPECT_EQ(dir.read("out/Sheet.png"), imageBefore) << "the previous atlas image was touched";
    EXPECT_FALSE(dir.exists("out/.baked")) << "a failed bake must not claim to be current";
    // Checks every level of the output folder, since files with ".baking" in their path would be
    // unfinished work that the failed run did not clear away.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("out"))) {
        EXPECT_EQ(entry.path().string().find(".baking"), std::string::npos)
            << "left behind: " << entry.path();
    }

    // Here the frames are good and the sound line is well formed, so the failure comes later,
    // while the clip is made. The baker still puts the manifest's file and line and the clip's
    // name before the reason.
    EXPECT_EQ(runBaker(dir, kGoodFrames, "x.wav once 0.5 rest:100:0.2\n", errors), 1);
    EXPECT_NE(errors.find("sounds.txt:1: x.wav: the clip is silent"), std::string::npos) << errors;
    EXPECT_FALSE(dir.exists("out/x.wav"));
}

TEST_F(BakerProgramTest, WhatItWritesTheEngineReads) {
    testsupport::TempDir dir;
    std::string errors;
    ASSERT_EQ(runBaker(dir, kGoodFrames, kGoodSounds, errors), 0) << errors;
    // The engine is pointed at the folder just baked before anything is loaded, so Sheet.plist is
    // read from there.
    engine::FileUtils::shared().setResourceRoot(dir.file("out"));
    engine::FileUtils::shared().setSearchPaths({""});
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sheet.plist"));
    EXPECT_EQ(frameSize("red.png").width, 40);
    EXPECT_EQ(frameSize("red.png").height, 30);
    // The height must come back under a name with a blank in it, which shows that the quotes
    // belong to the manifest's syntax and not to the frame's name.
    EXPECT_EQ(frameSize("with blank.png").height, 60);
    EXPECT_TRUE(dir.exists("out/pics/square.png"));
    EXPECT_TRUE(dir.exists("out/.baked"));
    WavClip clip;
    std::string error;
    ASSERT_TRUE(clip.parse(dir.read("out/sfx/beep.wav"), error)) << error;
    EXPECT_EQ(clip.bitsPerSample(), 16);
    EXPECT_EQ(clip.channels(), 1);
    // The length and peak are those of the sound line, 0.1 seconds and 0.5. The peak's tolerance
    // of 0.001 is far wider than one step of a 16-bit sample, about 0.00003, so rounding to whole
    // steps does not matter.
    EXPECT_NEAR(clip.seconds(), 0.1, 0.001);
    EXPECT_NEAR(clip.peak(), 0.5, 0.001);
}

}  // namespace
}  // namespace assetstest

// Every sound the game names decodes with the engine's own decoder, as the phone's mixer plays it.
#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/base/Log.h"
#include "engine/services/AudioPlayer.h"
#include "tests/assets/BuiltAssetsTest.h"
#include "tests/assets/ContentManifest.h"

namespace assetstest {

namespace {

// Adds nothing to BuiltAssetsTest; the type gives these checks their own name in the test report.
class ShippedSoundsDecodeTest : public BuiltAssetsTest {};

// Takes each sound name from the manifest through the player's own path lookup and then the bank's
// decoder, so both steps are covered.
TEST_F(ShippedSoundsDecodeTest, EverySoundNamedDecodesForTheMixer) {
    engine::SoundBank bank;
    std::vector<ManifestEntry> sounds = shippedManifest().ofKind("sound");
    // With no sounds listed, the loop below would pass without checking anything.
    ASSERT_FALSE(sounds.empty());
    for (const ManifestEntry& sound : sounds) {
        SCOPED_TRACE(sound.name);
        std::string path = engine::AudioPlayer::resolveSoundFile(sound.name);
        ASSERT_FALSE(path.empty());
        const engine::PcmClip* clip = bank.load(path);
        // Stops the test here, because the lines below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->frames(), 0u);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
    }
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u);
}

}  // namespace

}  // namespace assetstest

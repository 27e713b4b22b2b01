// The AudioPlayer on the engine's mixer, without an output: the test pulls the mix itself.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/content/ContentSource.h"
#include "engine/content/FileUtils.h"
#include "engine/services/AudioPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

namespace {

using engine::AudioPlayer;
using engine::MixerAudioBackend;

// Clips written at the mixer's own rate give one output frame for each clip frame, so the expected
// values need no resampling.
constexpr int kRate = MixerAudioBackend::kDefaultFormat.sampleRate;

// Sounds held in memory under kRoot, as an APK's assets are.
class MemorySounds : public engine::ContentSource {
public:
    static constexpr const char* kRoot = "/memory-sounds/";
    explicit MemorySounds(std::map<std::string, std::string> files) : _files(std::move(files)) {}
    const std::string& root() const override { return _root; }
    bool isFile(const std::string& path) const override { return _files.count(path) != 0; }
    bool read(const std::string& path, std::size_t maxBytes, std::string* out,
              std::string* error) const override {
        // A missing file and one larger than maxBytes fail alike: the comma expression sets the
        // error and returns false, and out is left as it was.
        auto file = _files.find(path);
        if (file == _files.end() || file->second.size() > maxBytes) return *error = "unreadable", false;
        *out = file->second;
        return true;
    }
    bool readHead(const std::string& path, std::size_t count, std::string* out,
                  std::string* error) const override {
        // The whole file is read without a limit and then cut, so a file shorter than count comes
        // back complete instead of failing.
        if (!read(path, SIZE_MAX, out, error)) return false;
        out->resize(std::min(out->size(), count));
        return true;
    }

private:
    std::string _root = kRoot;
    std::map<std::string, std::string> _files;
};

// Each test drives the static AudioPlayer and then pulls frames straight from the mixer behind it.
// The backend, the content source and the resource root are global, so SetUp and TearDown put them
// in place and back again around each test.
class MixerAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        savedRoot = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(root.path());
        // The tap is flat and the song rises, so a mixed value tells which frame of the song is
        // sounding and whether a tap lies on top of it.
        root.write("Sounds/tap.wav", testsupport::wav16({0.25f, 0.25f, 0.25f, 0.25f}, kRate));
        root.write("Sounds/BGMusic/song.wav", testsupport::wav16({0.125f, 0.25f, 0.375f}, kRate));
        // The encoding is 2, which the decoder refuses, while the next file is not a WAV at all;
        // together they give two different reasons for failing.
        root.write("Sounds/broken.wav", testsupport::wavFile({2, 1, 22050, 4, 1}, "ADPCM"));
        root.write("Sounds/voice.ogg", "OggS and more");
        // With no output nothing else pulls the mix, so playback moves on by exactly the frames a
        // test asks for.
        auto made = std::make_unique<MixerAudioBackend>(nullptr);
        // The pointer is taken before the move, because afterwards the player owns the backend.
        backend = made.get();
        AudioPlayer::setBackend(std::move(made));
        // Emptied last, so that tests which count log lines see just their own.
        engine::Log::clear();
    }
    void TearDown() override {
        // Replacing the backend destroys the mixer that the raw pointer refers to, so backend must
        // not be used past this line.
        AudioPlayer::setBackend(nullptr);
        engine::ContentSource::install(nullptr);
        engine::FileUtils::shared().setResourceRoot(savedRoot);
    }

    // The left channel of the next `frames` frames.
    std::vector<float> pull(std::size_t frames) {
        // The output is interleaved stereo: frame f has its left sample at 2 * f and its right one
        // after it.
        std::vector<float> out(frames * 2);
        backend->mixer().render(out.data(), frames);
        std::vector<float> left;
        for (std::size_t f = 0; f < frames; ++f) left.push_back(out[2 * f]);
        return left;
    }

    // A size mismatch leaves the helper before anything is indexed. The tolerance allows for
    // 16-bit files, whose steps are about 0.00003.
    void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "frame " << i;
    }

    std::string savedRoot;
    testsupport::TempDir root;
    MixerAudioBackend* backend = nullptr;  // owned by the player
};

TEST_F(MixerAudioBackendTest, ThePlayersCallsAreHeardInTheMix) {
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/song.mp3", true);  // the .wav of the same stem
    unsigned tap = AudioPlayer::playEffect("Sounds/tap.mp3");
    EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
    // The song gives 0.125, 0.25, 0.375 and wraps to 0.125, with 0.25 from the tap on each of the
    // four frames. The tap is used up exactly here.
    expectSamples(pull(4), {0.375f, 0.5f, 0.625f, 0.375f});
    AudioPlayer::setEffectsVolume(0.0f);
    AudioPlayer::setBackgroundMusicVolume(0.5f);
    // Four frames into a song of three, the music stands at its second frame: 0.25 * 0.5 = 0.125,
    // then 0.375 * 0.5 = 0.1875.
    expectSamples(pull(2), {0.125f, 0.1875f});
    AudioPlayer::stopEffect(tap);  // ended already: nothing happens
    AudioPlayer::stopBackgroundMusic();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    expectSamples(pull(1), {0});
}

TEST_F(MixerAudioBackendTest, TheBackgroundPausesTheMusicAndWhatPlayedOnly) {
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/song.mp3", true);
    unsigned wings = AudioPlayer::playEffect("Sounds/tap.mp3", true);
    unsigned meter = AudioPlayer::playEffect("Sounds/tap.mp3", true);
    AudioPlayer::pauseEffect(meter);  // the game's own pause (its pause popup)
    // The first song frame and one tap, 0.125 + 0.25; the paused loop adds nothing.
    expectSamples(pull(1), {0.375f});
    AudioPlayer::pauseForBackground();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    expectSamples(pull(2), {0, 0});
    AudioPlayer::resumeAfterBackground();
    EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
    EXPECT_TRUE(backend->mixer().isEffectPaused(meter));
    EXPECT_FALSE(backend->mixer().isEffectPaused(wings));
    // The silent frames did not move the song on: its second frame follows, and 0.25 + 0.25 = 0.5.
    // Had the paused loop come back as well, the sum would be 0.75.
    expectSamples(pull(1), {0.5f});
}

TEST_F(MixerAudioBackendTest, AFileThatCannotPlayIsNamedOnceAndPlaysNothing) {
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"Sounds/broken.wav", "cannot be decoded: unsupported format: encoding 2"},
        {"Sounds/voice.ogg", "is not a WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        unsigned first = AudioPlayer::playEffect(c.name);
        unsigned second = AudioPlayer::playEffect(c.name);
        // Even a file that cannot play gets an id of its own, so callers may pause or stop the
        // result without checking it.
        EXPECT_NE(first, second);
        AudioPlayer::pauseEffect(first);
        AudioPlayer::stopEffect(second);
        AudioPlayer::playBackgroundMusic(c.name, true);
        EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
        // Two effects and one music call use the same bad file, yet a single line is logged, so
        // the failure is remembered per file. Ending the test on another count also protects
        // front() below.
        ASSERT_EQ(engine::Log::lines().size(), 1u);
        EXPECT_NE(engine::Log::lines().front().text.find(c.logged), std::string::npos)
            << engine::Log::lines().front().text;
        EXPECT_EQ(backend->mixer().busyVoices(), 0u);
        expectSamples(pull(1), {0});
    }
}

TEST_F(MixerAudioBackendTest, SoundsAreReadThroughTheContentSource) {
    // The in-memory files are keyed by full path, root included, so the resource root set next has
    // to match the prefix used here.
    engine::ContentSource::install(std::make_unique<MemorySounds>(std::map<std::string, std::string>{
        {std::string(MemorySounds::kRoot) + "Sounds/packed.wav", testsupport::wav16({-0.5f}, kRate)}}));
    engine::FileUtils::shared().setResourceRoot(MemorySounds::kRoot);
    AudioPlayer::playEffect("Sounds/packed.mp3");
    expectSamples(pull(2), {-0.5f, 0});
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u);
}

TEST_F(MixerAudioBackendTest, UnloadingStopsTheVoicesOfTheFile) {
    AudioPlayer::preloadEffect("Sounds/tap.mp3");
    AudioPlayer::playEffect("Sounds/tap.mp3", true);
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/song.mp3", true);
    AudioPlayer::unloadEffect("Sounds/tap.mp3");
    // The music is still playing at this point, so busyVoices() counts effects and leaves the
    // music out.
    EXPECT_EQ(backend->mixer().busyVoices(), 0u);
    expectSamples(pull(1), {0.125f});
    AudioPlayer::playEffect("Sounds/tap.mp3");  // decoded again
    // The second song frame and the first tap frame, 0.25 + 0.25: an unloaded file can be played
    // again without a new preload.
    expectSamples(pull(1), {0.5f});
}

TEST_F(MixerAudioBackendTest, ANewMusicFileReplacesTheOld) {
    root.write("Sounds/BGMusic/other.wav", testsupport::wav16({-0.25f}, kRate));
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/song.mp3", true);
    pull(1);
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/other.mp3", true);
    // The new file is one frame long and loops, so each frame repeats it; none of the old song is
    // mixed in.
    expectSamples(pull(2), {-0.25f, -0.25f});
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/song.mp3", false);  // decoded again, from its start
    expectSamples(pull(4), {0.125f, 0.25f, 0.375f, 0});
}

}  // namespace

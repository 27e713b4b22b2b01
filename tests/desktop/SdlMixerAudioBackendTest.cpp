/*
 * Drives SdlMixerAudioBackend with small generated WAV files and compares its answers with
 * SDL_mixer's own state for the same channels. Effects are addressed by the caller's id, which
 * channelOf turns into a mixer channel, or -1 once the effect is over. Chunks are loaded by a play
 * at once, or by a preload through a queue that frameShown works off. Other tests cover unreadable
 * files, sounds read through a content source, a missing audio device and the AudioPlayer facade.
 * The log, the content source, the facade's backend and the driver variable are shared by the
 * whole process, so tests that change them clear or reset them.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/content/ContentSource.h"
#include "engine/services/AudioPlayer.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using desktop::SdlMixerAudioBackend;
using engine::EffectParams;
using engine::SoundFile;

// A mono 16-bit PCM WAV file of `seconds` of a quiet tone.
std::string writeWav(const testsupport::TempDir& files, const std::string& name, double seconds) {
    constexpr uint32_t kRate = 22050;
    // Half a second gives 11025 samples, which at two bytes each is 22050 bytes of data.
    auto samples = static_cast<uint32_t>(seconds * kRate);
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // The peak of 2000 is far below the 32767 a 16-bit sample can hold.
        auto value = static_cast<int16_t>(2000.0 * std::sin(i * 0.05));
        // WAV samples are little-endian, so the low byte goes first whatever the host's byte
        // order.
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts what follows it: 36 bytes of remaining header plus the data, 22086 for
    // half a second. Then come a 16-byte format block with PCM, one channel, the rate, 44100 bytes
    // a second, 2 bytes a frame and 16 bits, and last the data with its own size.
    std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
                      u16(1) + u32(kRate) + u32(kRate * 2) + u16(2) + u16(16) + "data" +
                      u32(static_cast<uint32_t>(data.size())) + data;
    return files.write(name, wav);
}

class MixerTest : public testing::Test {
protected:
    void SetUp() override {
        desktoptest::useHeadlessSdl();
        // The name and the path differ on purpose: the sound is called .mp3, but the file that
        // gets opened is the .wav.
        _tone = SoundFile{"tone.mp3", writeWav(_files, "tone.wav", 0.5)};
        _other = SoundFile{"other.wav", writeWav(_files, "other.wav", 0.2)};
    }

    testsupport::TempDir _files;
    SoundFile _tone;
    SoundFile _other;
};

TEST_F(MixerTest, MusicPlaysPausesResumesAndStopsOnTheDummyDevice) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isAvailable());
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.playBackgroundMusic(_tone, true);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.pauseBackgroundMusic();
    // SDL_mixer itself counts paused music as still playing, so the backend has to take the pause
    // into account to answer false here.
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.resumeBackgroundMusic();
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.setBackgroundMusicVolume(0.5f);
    // A volume of -1 only asks: MIX_MAX_VOLUME is 128, so 64 is expected.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mixer.pauseBackgroundMusic();
    mixer.playBackgroundMusic(_other, true);  // a new track never starts paused
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.stopBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
}

TEST_F(MixerTest, EffectsPlayOnTheirOwnChannelsAndAreControlledById) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isAvailable());
    // The last parameter is the gain: 0.5 for the first effect and 1.0 for the second, which the
    // volume checks below build on.
    mixer.playEffect(1, _tone, EffectParams{true, 1.0f, 0.0f, 0.5f});
    mixer.playEffect(2, _tone, EffectParams{true, 1.0f, -1.0f, 1.0f});
    int first = mixer.channelOf(1);
    int second = mixer.channelOf(2);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(mixer.getLoadedEffectCount(), 1u) << "one chunk for both plays of the file";
    EXPECT_EQ(Mix_Volume(first, -1), MIX_MAX_VOLUME / 2) << "gain 0.5 of the full volume";

    mixer.setEffectsVolume(0.5f);  // reaches the effects already playing
    // A channel's volume is 128 times its gain times the effects volume: 128 * 0.5 * 0.5 = 32 here
    // and 128 * 1.0 * 0.5 = 64 for the second.
    EXPECT_EQ(Mix_Volume(first, -1), 32);
    EXPECT_EQ(Mix_Volume(second, -1), 64);

    // SDL_mixer marks a paused channel with SDL's tick count, and a count of 0 reads as "not
    // paused": a pause in SDL's first millisecond would not show.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    mixer.pauseEffect(1);
    EXPECT_EQ(Mix_Paused(first), 1);
    EXPECT_EQ(Mix_Paused(second), 0);
    mixer.resumeEffect(1);
    EXPECT_EQ(Mix_Paused(first), 0);

    mixer.stopEffect(2);
    EXPECT_EQ(mixer.channelOf(2), -1);
    EXPECT_EQ(Mix_Playing(second), 0);
    mixer.stopEffect(2);    // again: nothing
    mixer.pauseEffect(99);  // never played: nothing
    EXPECT_EQ(Mix_Playing(first), 1);

    mixer.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(first), 1);
    mixer.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(first), 0);

    // An effect paused alone stays paused while the app leaves the screen and comes back.
    mixer.playEffect(3, _tone, EffectParams{true, 1.0f, 0.0f, 1.0f});
    int third = mixer.channelOf(3);
    ASSERT_GE(third, 0);
    // The third effect is paused before the background pause, so coming back may resume only what
    // the background pause itself stopped. The first was running and must go on; the third must
    // wait for the game.
    mixer.pauseEffect(3);
    mixer.pauseEffectsForBackground();
    EXPECT_EQ(Mix_Paused(first), 1);
    mixer.resumeEffectsAfterBackground();
    EXPECT_EQ(Mix_Paused(first), 0);
    EXPECT_EQ(Mix_Paused(third), 1) << "paused by the game, not by leaving the screen";
    mixer.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(third), 0) << "the game's resume of all resumes it";
    mixer.stopAllEffects();
    EXPECT_EQ(mixer.channelOf(1), -1);
    // A channel of -1 makes SDL_mixer count the playing channels, so 0 means that none is left.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, AnIdWhoseChannelWasReusedNoLongerReachesIt) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isAvailable());
    mixer.playEffect(1, _other, EffectParams{});
    int channel = mixer.channelOf(1);
    ASSERT_GE(channel, 0);
    // Halted directly through SDL_mixer, behind the backend's back, so channelOf has to notice by
    // itself that the effect is gone.
    Mix_HaltChannel(channel);  // as if it had played out
    EXPECT_EQ(mixer.channelOf(1), -1);
    mixer.playEffect(2, _other, EffectParams{true});
    ASSERT_EQ(mixer.channelOf(2), channel) << "the mixer hands out the first free channel";
    // Id 1 once had this same channel. If the backend kept a bare id-to-channel link, this would
    // halt effect 2.
    mixer.stopEffect(1);
    EXPECT_EQ(Mix_Playing(channel), 1) << "stopping the old id leaves the new effect alone";
}

TEST_F(MixerTest, UnloadingStopsTheEffectAndForgetsItsChunk) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isAvailable());
    mixer.preloadEffect(_tone);
    mixer.preloadEffect(_other);
    // One queued file loads per shown frame, so two frames are needed to have both chunks in
    // memory.
    mixer.frameShown();
    mixer.frameShown();
    EXPECT_EQ(mixer.getLoadedEffectCount(), 2u);
    mixer.playEffect(1, _tone, EffectParams{true});
    mixer.unloadEffect(_tone);
    // The chunk must not be freed while a channel still plays from it, so unloading ends effect 1
    // as well.
    EXPECT_EQ(mixer.channelOf(1), -1);
    EXPECT_EQ(mixer.getLoadedEffectCount(), 1u);
}

// Preloads wait for the frames after the one they were asked in, one file a frame; a sound
// asked for in between still plays, loaded there and then, and only once.
TEST_F(MixerTest, PreloadsLoadAfterTheFrameAndAnEarlyPlayStillSounds) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isAvailable());
    SoundFile third{"third.wav", writeWav(_files, "third.wav", 0.1)};
    mixer.preloadEffect(_tone);
    mixer.preloadEffect(_other);
    mixer.preloadEffect(_tone);  // asked twice, queued once
    mixer.preloadEffect(third);
    EXPECT_EQ(mixer.getLoadedEffectCount(), 0u) << "nothing loads before a frame is shown";
    EXPECT_EQ(mixer.getQueuedEffectCount(), 3u);

    mixer.playEffect(1, _other, EffectParams{});
    EXPECT_GE(mixer.channelOf(1), 0) << "a queued sound played early still sounds";
    EXPECT_EQ(mixer.getLoadedEffectCount(), 1u);

    mixer.unloadEffect(third);  // unloaded before it loaded: it never loads
    // The queue is worked in order: the tone loads here and joins the file loaded by the early
    // play. The two frames after it add nothing, as one file is already loaded and the other was
    // withdrawn.
    mixer.frameShown();
    EXPECT_EQ(mixer.getLoadedEffectCount(), 2u) << "one file a frame";
    mixer.frameShown();
    mixer.frameShown();
    EXPECT_EQ(mixer.getLoadedEffectCount(), 2u) << "the early play's file is not loaded again";
    EXPECT_EQ(mixer.getQueuedEffectCount(), 0u);
    mixer.preloadEffect(_tone);
    EXPECT_EQ(mixer.getQueuedEffectCount(), 0u) << "a loaded file is not queued again";
}

TEST_F(MixerTest, AFileTheMixerCannotReadPlaysNothingAndSaysSo) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isAvailable());
    SoundFile bad{"bad.wav", _files.write("bad.wav", "RIFF but not really")};
    // The log is shared and keeps earlier lines, so it is emptied just before the lines to be
    // counted.
    engine::Log::clear();
    mixer.playEffect(1, bad, EffectParams{});
    // The second play of the same bad file adds no further error line.
    mixer.playEffect(2, bad, EffectParams{});
    mixer.playBackgroundMusic(bad, true);
    EXPECT_EQ(mixer.channelOf(1), -1);
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 2u)
        << "one line for the effect, one for the music";
}

// Packaged content (a phone's APK): the sounds' files come from the installed source, and a
// path the source does not have plays nothing and says why.
class PackagedSounds : public engine::ContentSource {
public:
    // The tests write no file under this path, so a sound that plays from it can only have come
    // through the source.
    static constexpr const char* kRoot = "/packaged-sounds/";
    explicit PackagedSounds(std::string wav) : _wav(std::move(wav)) {}
    const std::string& root() const override { return _root; }
    bool isFile(const std::string& fullPath) const override { return fullPath == _root + "tone.wav"; }
    // The size argument is ignored, as the content is one small file held in memory.
    bool read(const std::string& fullPath, std::size_t, std::string* out, std::string* error) const override {
        // The comma first stores the message in error and then returns false.
        if (!isFile(fullPath)) return *error = "not in the package", false;
        *out = _wav;
        return true;
    }
    bool readHead(const std::string& fullPath, std::size_t count, std::string* out,
                  std::string* error) const override {
        if (!isFile(fullPath)) return *error = "not in the package", false;
        *out = _wav.substr(0, count);
        return true;
    }

private:
    // Held as a string because root() returns a reference, which must outlive the call.
    std::string _root = kRoot;
    std::string _wav;
};

TEST_F(MixerTest, SoundsUnderAContentSourceAreReadFromIt) {
    // The bytes are read from the temporary file that SetUp wrote, before the source is installed.
    engine::ContentSource::install(std::make_unique<PackagedSounds>(_files.read("tone.wav")));
    {
        // The inner scope destroys the mixer, with its music and chunks, before the source is
        // taken away below.
        SdlMixerAudioBackend mixer;
        ASSERT_TRUE(mixer.isAvailable());
        const std::string root = PackagedSounds::kRoot;
        mixer.playEffect(1, SoundFile{"tone.wav", root + "tone.wav"}, EffectParams{});
        EXPECT_GE(mixer.channelOf(1), 0);
        mixer.playBackgroundMusic(SoundFile{"tone.wav", root + "tone.wav"}, true);
        EXPECT_TRUE(mixer.isBackgroundMusicPlaying()) << "the music streams from the bytes read";
        engine::Log::clear();
        mixer.playEffect(2, SoundFile{"gone.wav", root + "gone.wav"}, EffectParams{});
        EXPECT_EQ(mixer.channelOf(2), -1);
        ASSERT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
        // The reason written by the source's read has to reach the log line, not just a general
        // failure.
        EXPECT_NE(engine::Log::lines().back().text.find("not in the package"), std::string::npos);
        mixer.stopBackgroundMusic();
    }
    engine::ContentSource::install(nullptr);
}

TEST_F(MixerTest, WithoutAnAudioDeviceEverythingIsSilentAndSafe) {
    // Set after SetUp has chosen the headless driver and before the mixer exists, since the mixer
    // must find no usable device from the start.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log::clear();
    {
        SdlMixerAudioBackend mixer;
        EXPECT_FALSE(mixer.isAvailable());
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 1u);
        mixer.preloadBackgroundMusic(_tone);
        mixer.playBackgroundMusic(_tone, true);
        EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
        mixer.pauseBackgroundMusic();
        mixer.resumeBackgroundMusic();
        mixer.setBackgroundMusicVolume(0.3f);
        mixer.preloadEffect(_tone);
        mixer.playEffect(1, _tone, EffectParams{true});
        EXPECT_EQ(mixer.channelOf(1), -1);
        mixer.pauseEffect(1);
        mixer.resumeAllEffects();
        mixer.setEffectsVolume(0.2f);
        mixer.stopAllEffects();
        mixer.unloadEffect(_tone);
        EXPECT_EQ(mixer.getLoadedEffectCount(), 0u);
    }
    // Counted after the mixer is destroyed, so neither the calls above nor the destructor may add
    // a second warning.
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 1u) << "said once";
    // The variable belongs to the process and would outlast this test, so the headless setup is
    // put back.
    desktoptest::useHeadlessSdl();
}

TEST_F(MixerTest, TheFacadePlaysTheClipThatAnswersTheGamesName) {
    engine::AudioPlayer::setBackend(std::make_unique<SdlMixerAudioBackend>());
    // The cast holds because the backend was installed on the line before. The facade owns it, so
    // this reference is dead once setBackend(nullptr) has run at the end.
    auto& mixer = static_cast<SdlMixerAudioBackend&>(engine::AudioPlayer::backend());
    ASSERT_TRUE(mixer.isAvailable());
    // Only tone.wav is on disk; the facade has to find it for the .mp3 name before it asks the
    // backend to play. The id it returns is the one the backend knows.
    unsigned id = engine::AudioPlayer::playEffect(_files.file("tone.mp3"), true);  // the .wav answers
    EXPECT_GE(mixer.channelOf(id), 0);
    engine::AudioPlayer::stopEffect(id);
    EXPECT_EQ(mixer.channelOf(id), -1);
    engine::AudioPlayer::setBackend(nullptr);
}

}  // namespace

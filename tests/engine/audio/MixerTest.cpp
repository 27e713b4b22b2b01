/*
 * Checks the mixer sample by sample: clips of a few known values are played, a fixed number of
 * frames is rendered, and the result is compared with sums worked out by hand. The mixer has no
 * clock of its own here, so voices advance just when a test renders, and a pull between two calls
 * sets the position at which the next call takes effect. Single mixes are rows of one table, each
 * on a fresh mixer. The later tests keep one mixer through a sequence of calls to check pausing,
 * voice reuse, refusals and a change of output format.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::EffectParams;
using engine::Mixer;
using engine::PcmClip;

// Clips and mixers share this rate by default, so one clip frame makes one output frame unless a
// test changes the rate or the pitch.
constexpr int kRate = 8000;

// Samples are interleaved, so a two-channel clip of four samples is two frames long.
PcmClip clip(std::vector<float> samples, int channels = 1, int rate = kRate) {
    PcmClip c;
    c.sampleRate = rate;
    c.channels = channels;
    c.samples = std::move(samples);
    return c;
}

// The arguments run gain, pan, pitch, while the struct is filled as loop, pitch, pan, gain. Pan
// lowers the far side only: at 0.5 a sample of 0.25 comes out as 0.125 on the left and 0.25 on the
// right, and at 0 both sides keep 0.25.
EffectParams once(float gain = 1.0f, float pan = 0.0f, float pitch = 1.0f) {
    return EffectParams{false, pitch, pan, gain};
}
EffectParams looping() { return EffectParams{true, 1.0f, 0.0f, 1.0f}; }

// The next `frames` frames of a stereo mixer, as left and right.
struct Stereo {
    std::vector<float> left, right;
};

// For mixers with two output channels; a mono mixer would fill half of the buffer, so the mono
// tests call render themselves.
Stereo pull(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);  // render must write every sample
    mixer.render(out.data(), frames);
    Stereo s;
    for (std::size_t f = 0; f < frames; ++f) {
        s.left.push_back(out[2 * f]);
        s.right.push_back(out[2 * f + 1]);
    }
    return s;
}

// The clips are floats and pass through no 16-bit file, so the tolerance can be much tighter than
// a 16-bit step.
void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "frame " << i;
}

// Clips are handed to the mixer by address, and stopClip() finds their uses by that address. As
// members they last for the whole test, longer than the mixer each test creates.
class MixerTest : public testing::Test {
protected:
    const PcmClip quarter = clip({0.25f, 0.25f, 0.25f, 0.25f});
    const PcmClip eighth = clip(std::vector<float>(8, 0.125f));
    const PcmClip ramp = clip({0.1f, 0.2f, 0.3f});
    // Four different values show the position in the clip. At pitch 2 the table expects 0.1 and
    // 0.3, every second frame, and then the end.
    const PcmClip rising = clip({0.1f, 0.2f, 0.3f, 0.4f});
};

// Each row prepares a mixer, renders the given number of frames and lists what both sides must
// hold. Many rows ask for a frame or two past the end, to see that a voice stops cleanly.
TEST_F(MixerTest, TableOfMixes) {
    struct Case {
        const char* what;
        std::function<void(Mixer&)> play;
        std::size_t frames;
        std::vector<float> left;
        std::vector<float> right;  // empty: the same as left
    };
    // Half a clip frame per output frame reads positions 0, 0.5, 1 and 1.5, giving 0, 0.2, 0.4 and
    // 0.4: past the last frame of a one-shot its value is held, not blended towards silence.
    const PcmClip halfRate = clip({0.0f, 0.4f}, 1, kRate / 2);
    const PcmClip stereo = clip({0.5f, -0.5f, 0.5f, -0.5f}, 2);
    // Looping, it is read at 0, 0.8, 1.6, 2.4 and then 3.2, which wraps to 0.2. At 2.4 the last
    // frame blends into the first: 0.3 * 0.6 + 0.1 * 0.4 = 0.22. Restarting at 0 instead of 0.2
    // would give 0.1 for the last value, not 0.12.
    const PcmClip rampAt6400 = clip({0.1f, 0.2f, 0.3f}, 1, 6400);  // 0.8 of a clip frame a frame
    const Case cases[] = {
        {"nothing plays: silence", [](Mixer&) {}, 3, {0, 0, 0}, {}},
        {"two effects add, each ending at its own length",
         [&](Mixer& m) {
             // Both sound for four frames, 0.25 + 0.125 = 0.375, then the longer one goes on alone
             // for four more.
             m.playEffect(1, &quarter, once());
             m.playEffect(2, &eighth, once());
         },
         10,
         {0.375f, 0.375f, 0.375f, 0.375f, 0.125f, 0.125f, 0.125f, 0.125f, 0, 0},
         {}},
        {"a paused effect is silent, the other plays",
         [&](Mixer& m) {
             m.playEffect(1, &quarter, once());
             m.playEffect(2, &eighth, once());
             m.pauseEffect(2);
         },
         5,
         {0.25f, 0.25f, 0.25f, 0.25f, 0},
         {}},
        {"music looping over its end",
         [&](Mixer& m) { m.playMusic(&ramp, true); },
         7,
         {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f},
         {}},
        {"music at another rate wraps mid-frame, blending its end into its start",
         [&](Mixer& m) { m.playMusic(&rampAt6400, true); },
         5,
         {0.1f, 0.18f, 0.26f, 0.22f, 0.12f},
         {}},
        {"music that does not loop ends",
         [&](Mixer& m) { m.playMusic(&ramp, false); },
         5,
         {0.1f, 0.2f, 0.3f, 0, 0},
         {}},
        {"an effect looping over its end",
         [&](Mixer& m) { m.playEffect(4, &ramp, looping()); },
         4,
         {0.1f, 0.2f, 0.3f, 0.1f},
         {}},
        {"effects volume 0: only the music",
         [&](Mixer& m) {
             // The volume is set before the effect starts, so it must hold for voices that begin
             // later.
             m.setEffectsVolume(0.0f);
             m.playEffect(1, &quarter, once());
             m.playMusic(&ramp, true);
         },
         3,
         {0.1f, 0.2f, 0.3f},
         {}},
        {"music volume 0: only the effects",
         [&](Mixer& m) {
             m.setMusicVolume(0.0f);
             m.playEffect(1, &quarter, once());
             m.playMusic(&ramp, true);
         },
         2,
         {0.25f, 0.25f},
         {}},
        {"both volumes halved, an effect at gain 0.5",
         [&](Mixer& m) {
             m.setEffectsVolume(0.5f);
             m.setMusicVolume(0.5f);
             // The effect's own gain and the effects volume multiply: 0.25 * 0.5 * 0.5 = 0.0625.
             // The music has just its volume, 0.1 * 0.5 = 0.05 on the first frame.
             m.playEffect(1, &quarter, once(0.5f));
             m.playMusic(&ramp, true);
         },
         2,
         {0.0625f + 0.05f, 0.0625f + 0.1f},
         {}},
        {"pan left", [&](Mixer& m) { m.playEffect(1, &quarter, once(1.0f, -1.0f)); }, 1, {0.25f}, {0.0f}},
        {"pan half right",
         [&](Mixer& m) { m.playEffect(1, &quarter, once(1.0f, 0.5f)); },
         1,
         {0.125f},
         {0.25f}},
        {"a stereo clip keeps its channels",
         [&](Mixer& m) { m.playEffect(1, &stereo, once()); },
         2,
         {0.5f, 0.5f},
         {-0.5f, -0.5f}},
        {"the sum is clamped",
         [&](Mixer& m) {
             // Five clips make 1.25 on each side. The stereo clip brings the left to 1.75, clamped
             // to 1, and the right to 0.75. Clamping after each voice would have given 0.5 on the
             // right, so the limit must apply to the finished sum.
             for (unsigned id = 1; id <= 5; ++id) m.playEffect(id, &quarter, once());
             m.playEffect(6, &stereo, once());
         },
         1,
         {1.0f},
         {0.75f}},
        {"a clip at half the rate is resampled",
         [&](Mixer& m) { m.playEffect(1, &halfRate, once()); },
         5,
         {0.0f, 0.2f, 0.4f, 0.4f, 0.0f},
         {}},
        {"pitch 2 plays twice as fast",
         [&](Mixer& m) { m.playEffect(1, &rising, once(1.0f, 0.0f, 2.0f)); },
         3,
         {0.1f, 0.3f, 0.0f},
         {}},
        {"a stopped effect is silent at once",
         [&](Mixer& m) {
             m.playEffect(1, &quarter, once());
             m.stopEffect(1);
         },
         2,
         {0, 0},
         {}},
        {"pause all, then the music alone",
         [&](Mixer& m) {
             m.playEffect(1, &quarter, once());
             m.playEffect(2, &eighth, looping());
             // This pauses effects whether they loop or not; the music started afterwards is
             // unaffected.
             m.pauseAllEffects();
             m.playMusic(&ramp, true);
         },
         2,
         {0.1f, 0.2f},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new mixer for each row, so volumes and voices from one row cannot reach the next.
        Mixer mixer(kRate, 2);
        c.play(mixer);
        Stereo got = pull(mixer, c.frames);
        expectSamples(got.left, c.left);
        expectSamples(got.right, c.right.empty() ? c.left : c.right);
    }
}

TEST_F(MixerTest, AMonoOutputHearsTheMeanOfLeftAndRight) {
    Mixer mixer(kRate, 1);
    PcmClip stereo = clip({0.2f, 0.4f}, 2);
    mixer.playEffect(1, &stereo, once());
    // The starting values lie outside the range of the mix, so a sample that render leaves
    // unwritten would be noticed. The first frame is (0.2 + 0.4) / 2 = 0.3 and the second is past
    // the clip's end.
    float out[2] = {9.0f, 9.0f};
    mixer.render(out, 2);
    EXPECT_NEAR(out[0], 0.3f, 1e-6f);
    EXPECT_EQ(out[1], 0.0f);
}

TEST_F(MixerTest, APausedEffectResumesWhereItStopped) {
    Mixer mixer(kRate, 2);
    mixer.playEffect(7, &rising, once());
    expectSamples(pull(mixer, 2).left, {0.1f, 0.2f});
    mixer.pauseEffect(7);
    EXPECT_TRUE(mixer.isEffectPaused(7));
    // Three frames go by while paused; the next pull still starts at 0.3, so a paused voice keeps
    // its position.
    expectSamples(pull(mixer, 3).left, {0, 0, 0});
    mixer.resumeEffect(7);
    expectSamples(pull(mixer, 3).left, {0.3f, 0.4f, 0.0f});
    EXPECT_FALSE(mixer.hasEffect(7)) << "a one-shot frees its voice at its end";
    mixer.resumeEffect(7);  // an id that ended: nothing happens
    expectSamples(pull(mixer, 1).left, {0});
}

TEST_F(MixerTest, MusicPausesResumesAndIsReplaced) {
    Mixer mixer(kRate, 2);
    mixer.playMusic(&ramp, true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    // Moves the music one frame on, so that resuming at 0.2 can be told from restarting at 0.1.
    pull(mixer, 1);
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    expectSamples(pull(mixer, 1).left, {0});
    mixer.resumeMusic();
    expectSamples(pull(mixer, 2).left, {0.2f, 0.3f});
    mixer.playMusic(&quarter, false);  // replaces, from its start
    expectSamples(pull(mixer, 5).left, {0.25f, 0.25f, 0.25f, 0.25f, 0});
    EXPECT_FALSE(mixer.isMusicPlaying()) << "music that does not loop has ended";
}

TEST_F(MixerTest, BackgroundResumesOnlyWhatItPaused) {
    Mixer mixer(kRate, 2);
    // The values are powers of two, so each sum shows which of the three loops are sounding.
    const PcmClip one = clip({0.125f}), two = clip({0.25f}), three = clip({0.5f});
    mixer.playEffect(1, &one, looping());    // playing: paused for the background
    mixer.playEffect(2, &two, looping());    // paused by the game: stays paused
    mixer.playEffect(3, &three, looping());  // paused for the background, then stopped
    mixer.pauseEffect(2);
    mixer.pauseEffectsForBackground();
    expectSamples(pull(mixer, 1).left, {0});
    mixer.stopEffect(3);
    mixer.resumeEffectsAfterBackground();
    // Only the first loop returns: the second was paused before the background came, and the third
    // was stopped while in it.
    expectSamples(pull(mixer, 1).left, {0.125f});
    EXPECT_TRUE(mixer.isEffectPaused(2));

    // A pause of one in between takes it off the list; a resume of all resumes everything.
    mixer.pauseEffectsForBackground();
    // The effect is already silent, but this call makes the pause the caller's own, so the return
    // from the background leaves it alone.
    mixer.pauseEffect(1);
    mixer.resumeEffectsAfterBackground();
    expectSamples(pull(mixer, 1).left, {0});
    mixer.resumeAllEffects();
    // Effects 1 and 2 sound again, 0.125 + 0.25; the stopped third one is gone for good.
    expectSamples(pull(mixer, 1).left, {0.375f});
}

TEST_F(MixerTest, AFullPoolTakesTheOldestOneShotAndRefusesWhenAllLoop) {
    Mixer mixer(kRate, 2);
    const PcmClip longClip = clip(std::vector<float>(100, 0.01f));
    // Nothing is rendered in this test, so the 100-frame clips cannot end and the pool stays
    // exactly full.
    for (unsigned id = 1; id <= Mixer::kVoices; ++id) ASSERT_TRUE(mixer.playEffect(id, &longClip, once()));
    EXPECT_EQ(mixer.busyVoices(), Mixer::kVoices);
    EXPECT_TRUE(mixer.playEffect(100, &longClip, once()));
    EXPECT_FALSE(mixer.hasEffect(1)) << "the oldest gave its voice";
    EXPECT_TRUE(mixer.hasEffect(2));
    EXPECT_TRUE(mixer.hasEffect(100));

    mixer.stopAllEffects();
    EXPECT_EQ(mixer.busyVoices(), 0u);
    for (unsigned id = 1; id <= Mixer::kVoices; ++id) ASSERT_TRUE(mixer.playEffect(id, &longClip, looping()));
    // A loop is not sacrificed for a new sound: with each voice looping, the newcomer is refused
    // and the pool stays as it was.
    EXPECT_FALSE(mixer.playEffect(200, &longClip, once()));
    EXPECT_FALSE(mixer.hasEffect(200));
    EXPECT_EQ(mixer.busyVoices(), Mixer::kVoices);
}

// A refused effect returns false and takes no voice. playMusic() gives the test no result, so its
// refusal is read from isMusicPlaying().
TEST_F(MixerTest, RefusesWhatCannotPlay) {
    Mixer mixer(kRate, 2);
    const PcmClip empty = clip({});
    EXPECT_FALSE(mixer.playEffect(0, &quarter, once())) << "0 is never an id";
    EXPECT_FALSE(mixer.playEffect(1, nullptr, once()));
    EXPECT_FALSE(mixer.playEffect(1, &empty, once()));
    mixer.playMusic(&empty, true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(mixer.busyVoices(), 0u);
}

TEST_F(MixerTest, ReplayingAnIdRestartsItAndStopClipSilencesEveryUseOfAClip) {
    Mixer mixer(kRate, 2);
    mixer.playEffect(5, &rising, once());
    pull(mixer, 2);
    mixer.playEffect(5, &rising, once());
    // The same id takes over its own voice, so a replay neither doubles the sound nor uses up a
    // second voice.
    EXPECT_EQ(mixer.busyVoices(), 1u);
    expectSamples(pull(mixer, 1).left, {0.1f});

    mixer.playEffect(6, &quarter, looping());
    mixer.playMusic(&rising, true);
    // The clip is in use twice here, by effect 5 and by the music, and both must stop. The loop on
    // another clip plays on at 0.25.
    mixer.stopClip(&rising);
    EXPECT_FALSE(mixer.hasEffect(5));
    EXPECT_FALSE(mixer.isMusicPlaying());
    expectSamples(pull(mixer, 1).left, {0.25f});
}

TEST_F(MixerTest, ANewOutputFormatKeepsTheVoicesPlaying) {
    Mixer mixer(kRate, 2);
    mixer.playMusic(&rising, true);
    // Leaves the music at its second frame, so a restart caused by the format change would show as
    // 0.1.
    pull(mixer, 1);
    mixer.setOutputFormat(kRate * 2, 1);
    EXPECT_EQ(mixer.sampleRate(), kRate * 2);
    EXPECT_EQ(mixer.channels(), 1);
    float out[2];
    // At twice the rate the position moves by half a clip frame: 0.2 at position 1, then the
    // midpoint of 0.2 and 0.3. Both floats are whole frames, as the output is now mono.
    mixer.render(out, 2);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[1], 0.25f, 1e-6f);  // half a clip frame a frame now
}

}  // namespace

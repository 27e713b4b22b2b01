/*
 * Drives the static AudioPlayer calls against a headless backend that records calls and keeps the
 * state of music and effects, so the tests can read what would be heard. A requested name is first
 * resolved to a file under the resource root, then handed to the backend together with its path; a
 * name with no file does not get as far as a backend effect. Player and resource root are shared
 * by the whole process, so each test installs its own backend and temporary folder before the
 * first sound and undoes both afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/HeadlessAudioBackend.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AudioPlayer;
using Status = engine::HeadlessAudioBackend::EffectStatus;

class AudioPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // The root is read before it is replaced, so that TearDown can put back the value other
        // tests rely on.
        savedRoot = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(root.path());
        // The set of files is what the lookup cases depend on: jump exists as wav alone, fly as
        // ogg alone, both in the two formats. The four bytes written are no playable sound; the
        // tests need the files to exist, not to be decoded.
        for (const char* name : {"Sounds/tap.mp3", "Sounds/jump.wav", "Sounds/fly.ogg", "Sounds/both.wav",
                                 "Sounds/both.ogg", "Sounds/BGMusic/FastBreakbeat(Full).wav"})
            root.write(name, "RIFF");
        auto backend = std::make_unique<engine::HeadlessAudioBackend>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        audio = backend.get();
        AudioPlayer::setBackend(std::move(backend));
        engine::Log::clear();
    }
    void TearDown() override {
        // The player lets go of the backend here, so audio must not be used after this line. The
        // root is put back before the temporary folder is destroyed along with the fixture.
        AudioPlayer::setBackend(nullptr);
        engine::FileUtils::shared().setResourceRoot(savedRoot);
    }

    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const engine::AudioCall& call : audio->calls()) names.push_back(call.name);
        return names;
    }

    std::string savedRoot;
    testsupport::TempDir root;
    engine::HeadlessAudioBackend* audio = nullptr;  // owned by the player
};

TEST_F(AudioPlayerTest, SoundsAreFoundByNameOrBySameStem) {
    struct Case {
        const char* name;
        const char* found;
    };
    // An exact match wins; otherwise the same stem with another extension is taken, wav ahead of
    // ogg when both exist. A name without an extension is looked up in the same way. In the last
    // row the dot belongs to a folder that does not exist, so the result is empty.
    const Case cases[] = {
        {"Sounds/tap.mp3", "Sounds/tap.mp3"},
        {"Sounds/jump.mp3", "Sounds/jump.wav"},
        {"Sounds/fly.mp3", "Sounds/fly.ogg"},
        {"Sounds/both.mp3", "Sounds/both.wav"},
        {"Sounds/jump", "Sounds/jump.wav"},
        {"Sounds/none.mp3", ""},
        {"Sounds.d/jump", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expected name stands for "not found" and is compared with an empty path; the
        // others become full paths under the temporary root.
        EXPECT_EQ(AudioPlayer::resolveSoundFile(c.name), *c.found ? root.file(c.found) : "");
    }
}

TEST_F(AudioPlayerTest, MusicPlaysPausesResumesAndStops) {
    // The track is asked for as mp3 while the folder holds a wav. The backend keeps both: the name
    // as requested, which preloading and playing go by, and the path of the file found.
    const std::string track = "Sounds/BGMusic/FastBreakbeat(Full).mp3";
    AudioPlayer::preloadBackgroundMusic(track);
    EXPECT_TRUE(audio->isPreloaded(track));
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    AudioPlayer::playBackgroundMusic(track, true);
    EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
    EXPECT_EQ(audio->music().file.name, track);
    EXPECT_EQ(audio->music().file.path, root.file("Sounds/BGMusic/FastBreakbeat(Full).wav"));
    EXPECT_TRUE(audio->music().loop);

    AudioPlayer::setBackgroundMusicVolume(0.0f);
    AudioPlayer::pauseBackgroundMusic();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->music().paused);
    AudioPlayer::resumeBackgroundMusic();
    AudioPlayer::setBackgroundMusicVolume(1.0f);
    EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
    AudioPlayer::stopBackgroundMusic();
    AudioPlayer::pauseBackgroundMusic();  // nothing to pause
    AudioPlayer::resumeBackgroundMusic();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    // The record has nine entries: the pause and resume after the stop are passed on too, although
    // they change nothing, and the questions about playing leave no entry.
    EXPECT_EQ(callNames(), (std::vector<std::string>{
                               "preloadBackgroundMusic", "playBackgroundMusic", "setBackgroundMusicVolume",
                               "pauseBackgroundMusic", "resumeBackgroundMusic", "setBackgroundMusicVolume",
                               "stopBackgroundMusic", "pauseBackgroundMusic", "resumeBackgroundMusic"}));
}

TEST_F(AudioPlayerTest, VolumesAreClampedAndReadBack) {
    struct Case {
        float set, read;
    };
    // Volumes are held to the range 0 to 1: 1.5 becomes 1 and -2 becomes 0, while 0.25 passes
    // unchanged. Player and backend are both read, because the two must agree on the limited value
    // and not on the one requested.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        AudioPlayer::setBackgroundMusicVolume(c.set);
        AudioPlayer::setEffectsVolume(c.set);
        EXPECT_EQ(AudioPlayer::getBackgroundMusicVolume(), c.read);
        EXPECT_EQ(AudioPlayer::getEffectsVolume(), c.read);
        EXPECT_EQ(audio->music().volume, c.read);
        EXPECT_EQ(audio->effectsVolume(), c.read);
    }
}

TEST_F(AudioPlayerTest, EffectsGetFreshIdsAndKeepTheirOwnState) {
    // The expected ids 1, 2 and 3 depend on the counting starting afresh with the backend that
    // SetUp installs.
    unsigned loop = AudioPlayer::playEffect("Sounds/fly.mp3", true);
    unsigned tap = AudioPlayer::playEffect("Sounds/tap.mp3", false, 1.5f, -0.5f, 0.8f);
    unsigned jump = AudioPlayer::playEffect("Sounds/jump.mp3");
    EXPECT_EQ(loop, 1u);
    EXPECT_EQ(tap, 2u);
    EXPECT_EQ(jump, 3u);
    // Entry 1 is the second play, the one with its own settings: after the loop flag the arguments
    // are pitch, pan and gain.
    const engine::AudioCall& call = audio->calls().at(1);
    EXPECT_EQ(call.name, "playEffect");
    EXPECT_EQ(call.id, tap);
    EXPECT_EQ(call.file.name, "Sounds/tap.mp3");
    EXPECT_EQ(call.params.pitch, 1.5f);
    EXPECT_EQ(call.params.pan, -0.5f);
    EXPECT_EQ(call.params.gain, 0.8f);
    EXPECT_TRUE(audio->effect(loop)->params.loop);

    AudioPlayer::pauseEffect(loop);
    AudioPlayer::stopEffect(jump);
    EXPECT_EQ(audio->effect(loop)->status, Status::Paused);
    EXPECT_EQ(audio->effect(tap)->status, Status::Playing);
    EXPECT_EQ(audio->effect(jump)->status, Status::Stopped);
    AudioPlayer::resumeEffect(jump);  // a stopped effect stays stopped
    EXPECT_EQ(audio->effect(jump)->status, Status::Stopped);

    AudioPlayer::pauseAllEffects();
    // Two and not three: the loop was paused already, the tap is paused now, and the stopped jump
    // does not turn into a paused effect.
    EXPECT_EQ(audio->countEffects(Status::Paused), 2u);
    AudioPlayer::resumeAllEffects();  // resumes the one paused alone too
    EXPECT_EQ(audio->countEffects(Status::Playing), 2u);
    // Unloading goes by the requested name and stops an effect that is still using it, so here the
    // loop ends.
    AudioPlayer::unloadEffect("Sounds/fly.mp3");
    EXPECT_EQ(audio->effect(loop)->status, Status::Stopped);
    AudioPlayer::stopAllEffects();
    EXPECT_EQ(audio->countEffects(Status::Stopped), 3u);
}

// Leaving the screen pauses what plays and coming back resumes only that: a loop the game had
// paused itself (the pause popup holds the wings and the super-blast meter) stays paused, and
// so does music the game had paused.
TEST_F(AudioPlayerTest, ComingBackResumesOnlyWhatLeavingPaused) {
    // Each case holds one effect paused by the game and one playing, leaves, does something while
    // away and comes back; held and other are the states expected afterwards.
    struct Case {
        const char* what;
        std::function<void(unsigned held, unsigned other)> away;  // what happens while away
        Status held;
        Status other;
    };
    // What is done to one effect while away overrules what leaving noted about it: paused or
    // stopped alone, it stays so on return; resumed alone, it plays on. A second leave finds both
    // effects paused already and must neither forget the one the first leave paused nor add the
    // held one.
    const Case cases[] = {
        {"nothing while away", [](unsigned, unsigned) {}, Status::Paused, Status::Playing},
        {"the other one paused alone while away",
         [](unsigned, unsigned other) { AudioPlayer::pauseEffect(other); }, Status::Paused, Status::Paused},
        {"the other one resumed alone first",
         [](unsigned, unsigned other) { AudioPlayer::resumeEffect(other); }, Status::Paused, Status::Playing},
        {"the held one resumed by the game while away",
         [](unsigned held, unsigned) { AudioPlayer::resumeEffect(held); }, Status::Playing, Status::Playing},
        {"the other one stopped", [](unsigned, unsigned other) { AudioPlayer::stopEffect(other); },
         Status::Paused, Status::Stopped},
        {"a second leave", [](unsigned, unsigned) { AudioPlayer::pauseForBackground(); }, Status::Paused,
         Status::Playing},
    };
    for (const Case& c : cases) {
        // Effects of the previous case are ended first, so that none of them is paused or resumed
        // along with the new pair.
        AudioPlayer::stopAllEffects();
        unsigned held = AudioPlayer::playEffect("Sounds/fly.mp3", true);
        unsigned other = AudioPlayer::playEffect("Sounds/tap.mp3", true);
        // The order matters: this pause comes from the game before leaving, which is what sets the
        // held effect apart from the other one.
        AudioPlayer::pauseEffect(held);
        AudioPlayer::pauseForBackground();
        EXPECT_EQ(audio->effect(other)->status, Status::Paused) << c.what;
        c.away(held, other);
        AudioPlayer::resumeAfterBackground();
        EXPECT_EQ(audio->effect(held)->status, c.held) << c.what;
        EXPECT_EQ(audio->effect(other)->status, c.other) << c.what;
        AudioPlayer::resumeAfterBackground();  // a second return has nothing left to resume
        EXPECT_EQ(audio->effect(held)->status, c.held) << c.what;
    }

    // The music: resumed when leaving paused it, left paused when the game had paused it.
    AudioPlayer::playBackgroundMusic("Sounds/BGMusic/FastBreakbeat(Full).wav", true);
    AudioPlayer::pauseForBackground();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    AudioPlayer::resumeAfterBackground();
    EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
    // Now the game pauses the music before leaving, so leaving has nothing to pause and the return
    // must not start it.
    AudioPlayer::pauseBackgroundMusic();
    AudioPlayer::pauseForBackground();
    AudioPlayer::resumeAfterBackground();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());

    // The game's own resume of all (effects switched on again) still resumes every effect.
    unsigned held = AudioPlayer::playEffect("Sounds/fly.mp3", true);
    AudioPlayer::pauseEffect(held);
    AudioPlayer::resumeAllEffects();
    EXPECT_EQ(audio->effect(held)->status, Status::Playing);
}

// A missing sound still gets a nonzero id of its own, so callers can pause or stop it like any
// other, but no effect or play call reaches the backend. Two plays and a preload of the same name
// share one error line; the missing music, under another name, brings the total to 2.
TEST_F(AudioPlayerTest, AMissingSoundGetsAnIdAndOneLogLine) {
    unsigned first = AudioPlayer::playEffect("Sounds/missing.mp3", true);
    unsigned second = AudioPlayer::playEffect("Sounds/missing.mp3");
    AudioPlayer::preloadEffect("Sounds/missing.mp3");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->effect(first), nullptr);
    EXPECT_EQ(audio->countCalls("playEffect"), 0u);
    AudioPlayer::pauseEffect(first);
    AudioPlayer::stopEffect(first);
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::contains("Sounds/missing.mp3"));

    AudioPlayer::playBackgroundMusic("Sounds/noMusic.mp3", true);
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 2u);
}

TEST_F(AudioPlayerTest, TheRecordAndTheEffectTableStayBounded) {
    // Enough plays to go past twice the recording limit, so old entries must have been dropped by
    // the end. The length may lie anywhere from the limit to double that, which leaves room to
    // drop entries in blocks, and the newest call has to stay last.
    const std::size_t plays = 2 * engine::HeadlessAudioBackend::kMaxRecordedCalls + 5;
    // The loop is the oldest effect of all. Making room in the table by age alone would throw it
    // out, and the game could then no longer stop it by its id.
    unsigned loop = AudioPlayer::playEffect("Sounds/fly.mp3", true);
    unsigned last = 0;
    for (std::size_t i = 0; i < plays; ++i) last = AudioPlayer::playEffect("Sounds/tap.mp3");
    EXPECT_GE(audio->calls().size(), engine::HeadlessAudioBackend::kMaxRecordedCalls);
    EXPECT_LE(audio->calls().size(), 2 * engine::HeadlessAudioBackend::kMaxRecordedCalls);
    EXPECT_EQ(audio->calls().back().id, last);
    EXPECT_LE(audio->countEffects(Status::Playing), engine::HeadlessAudioBackend::kMaxTrackedEffects);
    ASSERT_NE(audio->effect(loop), nullptr);  // the running loop is kept
    EXPECT_NE(audio->effect(last), nullptr);
}

}  // namespace

// The phone's sound output as a device runs it: the glue's mixer on an AAudio stream, here on
// a stand-in libaaudio.so (StandInAAudio.c) that the output opens with dlopen. The stand-in
// records every call and pulls the data callback on a thread of its own, as AAudio does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "android/AAudioOutput.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/TouchInput.h"
#include "engine/services/AudioPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

namespace {

using android_glue::AAudioOutput;
using engine::AudioPlayer;

// The stand-in's controls, looked up in the same library the output opens.
struct StandIn {
    // Sets what the next opened stream is granted and empties the record of calls. A stream
    // already open stays open, so a test can reset in the middle and read only the calls that
    // follow.
    void (*reset)(int32_t sampleRate, int32_t channels, aaudio_format_t format, bool refuseOpen);
    const char* (*calls)();
    int (*openStreams)();
    // Answers false when no running stream takes the pull, as after a pause or a disconnect.
    bool (*pull)(int32_t frames);
    // The samples of the last pull as floats, whatever the stream's format; `count` receives
    // frames times channels.
    const float* (*pulled)(std::size_t* count);
    void (*disconnect)();
};

template <typename Function>
void find(void* library, const char* name, Function* out) {
    *out = reinterpret_cast<Function>(dlsym(library, name));
    // ASSERT_NE compiles only in a function returning void, which is why the pointer comes back
    // through `out`.
    ASSERT_NE(*out, nullptr) << name;
}

// What a stream set-up sends: an output of stereo floats, shared, low latency, both callbacks.
const std::string kSetUp =
    "createStreamBuilder setDirection(0) setFormat(2) setChannelCount(2) setSharingMode(1) "
    "setPerformanceMode(12) setDataCallback setErrorCallback openStream deleteBuilder ";

class AAudioOutputTest : public EngineFixture {
protected:
    // The clip's rate too: a stream at this rate plays one clip sample per frame, so expected
    // values can be read straight off the clip.
    static constexpr int kRate = 48000;

    void SetUp() override {
        EngineFixture::SetUp();
        // Opening a library that is already loaded gives the same instance, so these controls see
        // the state that the output's own calls change.
        library = dlopen(STAND_IN_AAUDIO, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        find(library, "standIn_reset", &standIn.reset);
        find(library, "standIn_calls", &standIn.calls);
        find(library, "standIn_openStreams", &standIn.openStreams);
        find(library, "standIn_pull", &standIn.pull);
        find(library, "standIn_pulled", &standIn.pulled);
        find(library, "standIn_disconnect", &standIn.disconnect);
        // The usual grant, in place before a test opens its stream: stereo floats at the clip's
        // rate, not refused.
        standIn.reset(kRate, 2, AAUDIO_FORMAT_PCM_FLOAT, false);
        savedRoot = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(sounds.path());
        // Three different samples make the play position readable from the output. The tests ask
        // for "Sounds/loop.mp3" and hear this file.
        sounds.write("Sounds/loop.wav", testsupport::wav16({0.5f, -0.25f, 0.25f}, kRate));
    }
    void TearDown() override {
        // Removing the backend closes its stream, so it must come before dlclose unloads the code
        // the stream runs on. It also covers a test that an ASSERT ended early.
        AudioPlayer::setBackend(nullptr);
        engine::FileUtils::shared().setResourceRoot(savedRoot);
        // TearDown runs even when SetUp failed, so the handle can still be null here.
        if (library != nullptr) dlclose(library);
        EngineFixture::TearDown();
    }

    std::string calls() const { return standIn.calls(); }
    std::vector<float> pulled() const {
        std::size_t count = 0;
        const float* samples = standIn.pulled(&count);
        return std::vector<float>(samples, samples + count);
    }
    // The sizes are compared first, which keeps the index inside both vectors. The tolerance
    // leaves room for 16-bit rounding, where one step is about 0.00003.
    void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "sample " << i;
    }

    void* library = nullptr;
    StandIn standIn{};
    std::string savedRoot;
    testsupport::TempDir sounds;
};

// One stream goes through its whole life here, with the call record checked at each stage.
TEST_F(AAudioOutputTest, TheStreamIsSetUpStartedPausedForTheBackgroundResumedAndClosed) {
    android_glue::installPhoneAudio(STAND_IN_AAUDIO);
    EXPECT_EQ(calls(), kSetUp + "requestStart ");
    EXPECT_EQ(standIn.openStreams(), 1);
    EXPECT_TRUE(standIn.pull(4)) << "the callback asks for more";
    expectSamples(pulled(), std::vector<float>(8, 0.0f));  // nothing plays yet: silence

    AudioPlayer::playEffect("Sounds/loop.mp3", true);
    ASSERT_TRUE(standIn.pull(4));
    // The mono clip goes to both channels. Four frames take samples 0, 1, 2 and 0 again, which
    // leaves the loop at sample 1 for the check after the pause.
    expectSamples(pulled(), {0.5f, 0.5f, -0.25f, -0.25f, 0.25f, 0.25f, 0.5f, 0.5f});

    // The activity's onPause and onResume, as the glue sends them.
    engine::TouchInput touches(director()->getEventDispatcher());
    engine::AppLifecycle lifecycle(touches);
    // Empties the record, so that the calls below are only those of the pause and what follows;
    // the open stream is kept.
    standIn.reset(kRate, 2, AAUDIO_FORMAT_PCM_FLOAT, false);
    lifecycle.enterBackground();
    EXPECT_EQ(calls(), "requestPause ");
    EXPECT_FALSE(standIn.pull(4)) << "a paused stream is not pulled";
    lifecycle.enterForeground();
    EXPECT_EQ(calls(), "requestPause requestStart ");
    ASSERT_TRUE(standIn.pull(2));
    expectSamples(pulled(), {-0.25f, -0.25f, 0.25f, 0.25f});  // the loop goes on where it paused

    AudioPlayer::setBackend(nullptr);  // the natives' quit
    // The stream is stopped and its state change awaited before it is closed.
    EXPECT_EQ(calls(), "requestPause requestStart requestStop waitForStateChange(9) close ");
    EXPECT_EQ(standIn.openStreams(), 0);
}

TEST_F(AAudioOutputTest, TheMixFollowsTheFormatTheDeviceGrants) {
    struct Case {
        const char* what;
        int32_t rate;
        int32_t channels;
        aaudio_format_t format;
        std::vector<float> expected;  // two frames of the effect
    };
    // In the last case the stream runs at twice the clip's rate, so its second frame falls halfway
    // between the first two samples: (0.5 - 0.25) / 2 = 0.125.
    const Case cases[] = {
        {"stereo floats", kRate, 2, AAUDIO_FORMAT_PCM_FLOAT, {0.5f, 0.5f, -0.25f, -0.25f}},
        {"stereo 16-bit", kRate, 2, AAUDIO_FORMAT_PCM_I16, {0.5f, 0.5f, -0.25f, -0.25f}},
        {"mono 16-bit", kRate, 1, AAUDIO_FORMAT_PCM_I16, {0.5f, -0.25f}},
        {"mono floats at twice the clip's rate", 2 * kRate, 1, AAUDIO_FORMAT_PCM_FLOAT, {0.5f, 0.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the install, because the output learns the granted format when it opens
        // the stream.
        standIn.reset(c.rate, c.channels, c.format, false);
        android_glue::installPhoneAudio(STAND_IN_AAUDIO);
        AudioPlayer::playEffect("Sounds/loop.mp3");
        ASSERT_TRUE(standIn.pull(2));
        expectSamples(pulled(), c.expected);
        // Closes this case's stream, so that the next case opens one with its own grant.
        AudioPlayer::setBackend(nullptr);
    }
}

TEST_F(AAudioOutputTest, A16BitPullLongerThanTheScratchBufferIsWhole) {
    standIn.reset(kRate, 2, AAUDIO_FORMAT_PCM_I16, false);
    android_glue::installPhoneAudio(STAND_IN_AAUDIO);
    AudioPlayer::playEffect("Sounds/loop.mp3", true);
    // Three full scratch buffers and seven frames more, so the conversion has to go round several
    // times and end on a partly filled buffer.
    const int32_t frames = static_cast<int32_t>(AAudioOutput::kScratchFrames) * 3 + 7;
    ASSERT_TRUE(standIn.pull(frames));
    std::vector<float> got = pulled();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    const float loop[] = {0.5f, -0.25f, 0.25f};
    // Reads the right channel of each frame. The clip must run on across the buffers' borders, so
    // frame f holds clip sample f % 3.
    for (int32_t f = 0; f < frames; ++f) EXPECT_NEAR(got[2 * f + 1], loop[f % 3], 1e-3f) << "frame " << f;
}

// The error callback only leaves a mark; the next audio call from the game finds it and replaces
// the stream.
TEST_F(AAudioOutputTest, ARouteChangeOpensTheStreamAgainFromTheMainThread) {
    android_glue::installPhoneAudio(STAND_IN_AAUDIO);
    AudioPlayer::playBackgroundMusic("Sounds/loop.mp3", true);
    standIn.reset(kRate / 2, 1, AAUDIO_FORMAT_PCM_FLOAT, false);  // the headphones' format
    standIn.disconnect();
    EXPECT_EQ(calls(), "") << "the error callback only marks the stream";
    EXPECT_FALSE(standIn.pull(1));

    AudioPlayer::playEffect("Sounds/loop.mp3");  // the game's next call
    // The old stream is shut down completely before the new one is set up, and the new one is
    // started without being asked.
    EXPECT_EQ(calls(), "requestStop waitForStateChange(9) close " + kSetUp + "requestStart ");
    EXPECT_EQ(standIn.openStreams(), 1);
    ASSERT_TRUE(standIn.pull(1));
    // The music was never pulled on the old stream, so both sounds are at their first sample: 0.5
    // + 0.5 = 1.0, once, as the new stream is mono.
    expectSamples(pulled(), {1.0f});  // music and effect at their first frame, on the new stream
    EXPECT_TRUE(engine::Log::contains("the sound output ended"));
}

TEST_F(AAudioOutputTest, WithoutAAudioTheGamePlaysSilentlyWithOneLine) {
    struct Case {
        const char* what;
        std::string library;
        bool refuseOpen;
        const char* logged;
    };
    const Case cases[] = {
        {"no libaaudio.so (below Android 8.0)", "/nonexistent/libaaudio.so", false,
         "no AAudio on this device"},
        {"a library without a function", STAND_IN_AAUDIO_WITHOUT_PAUSE, false,
         "has no AAudioStream_requestPause"},
        {"a stream the device refuses", STAND_IN_AAUDIO, true, "did not open: AAUDIO_ERROR_UNAVAILABLE"},
    };
    // The cases fail one stage later each time: loading the library, finding its functions,
    // opening the stream.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn.reset(kRate, 2, AAUDIO_FORMAT_PCM_FLOAT, c.refuseOpen);
        engine::Log::clear();
        android_glue::installPhoneAudio(c.library);
        // The cast relies on the mixer backend being installed even when no output could be
        // opened.
        auto& backend = static_cast<engine::MixerAudioBackend&>(AudioPlayer::backend());
        EXPECT_FALSE(backend.isOutputOpen());
        ASSERT_EQ(engine::Log::lines().size(), 1u);
        EXPECT_NE(engine::Log::lines().front().text.find(c.logged), std::string::npos)
            << engine::Log::lines().front().text;
        // The game's calls keep their meaning.
        AudioPlayer::playBackgroundMusic("Sounds/loop.mp3", true);
        // Whether music plays is the mixer's own state, so it holds although no stream pulls any
        // samples.
        EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
        AudioPlayer::pauseForBackground();
        AudioPlayer::resumeAfterBackground();
        EXPECT_TRUE(AudioPlayer::isBackgroundMusicPlaying());
        EXPECT_EQ(standIn.openStreams(), 0);
        // The calls above must not log the failure again.
        EXPECT_EQ(engine::Log::lines().size(), 1u);
        AudioPlayer::setBackend(nullptr);
    }
}

}  // namespace

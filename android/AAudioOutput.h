// AAudioOutput: the phone's sound output, an AAudio stream pulling from the engine's mixer.
//
// libaaudio.so is opened at run time (dlopen) and the few functions of AAudioApi.h looked up
// by name; a device without it (below Android 8.0) or a library missing one of them gets one
// log line naming what is missing, `open` fails and the game plays silently. The stream asks
// for stereo floats at the device's own rate in shared low-latency mode, and takes whatever
// format the device grants (floats or 16-bit, mono or stereo). Its data callback runs on
// AAudio's thread and only renders the source (16-bit streams through a fixed scratch buffer,
// so nothing is allocated there); its error callback (the route changed, the device went
// away) only marks the stream lost, which the owner reopens from the main thread, as AAudio
// requires. Main thread only, except the callbacks.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "android/AAudioApi.h"
#include "engine/audio/AudioOutput.h"

namespace android_glue {

class AAudioOutput : public engine::AudioOutput {
public:
    static constexpr const char* kLibrary = "libaaudio.so";
    static constexpr int kRequestedChannels = 2;
    static constexpr std::size_t kScratchFrames = 256;
    // How long a close waits for the stream to finish stopping (its last callback).
    static constexpr int64_t kStopWaitNanoseconds = 200'000'000;

    // `library`: the file dlopen opens (a test gives a stand-in's path).
    explicit AAudioOutput(std::string library = kLibrary);
    ~AAudioOutput() override;
    AAudioOutput(const AAudioOutput&) = delete;
    AAudioOutput& operator=(const AAudioOutput&) = delete;

    bool open(engine::PcmSource& source, Format* format) override;
    bool start() override;
    void pause() override;
    bool resume() override;
    void close() override;
    bool lost() const override { return _lost.load(); }

private:
    // The functions looked up in the library, each under its NDK name.
    struct Api {
        decltype(&AAudio_createStreamBuilder) createStreamBuilder = nullptr;
        decltype(&AAudioStreamBuilder_setDirection) setDirection = nullptr;
        decltype(&AAudioStreamBuilder_setFormat) setFormat = nullptr;
        decltype(&AAudioStreamBuilder_setChannelCount) setChannelCount = nullptr;
        decltype(&AAudioStreamBuilder_setSharingMode) setSharingMode = nullptr;
        decltype(&AAudioStreamBuilder_setPerformanceMode) setPerformanceMode = nullptr;
        decltype(&AAudioStreamBuilder_setDataCallback) setDataCallback = nullptr;
        decltype(&AAudioStreamBuilder_setErrorCallback) setErrorCallback = nullptr;
        decltype(&AAudioStreamBuilder_openStream) openStream = nullptr;
        decltype(&AAudioStreamBuilder_delete) deleteBuilder = nullptr;
        decltype(&AAudioStream_requestStart) requestStart = nullptr;
        decltype(&AAudioStream_requestPause) requestPause = nullptr;
        decltype(&AAudioStream_requestStop) requestStop = nullptr;
        decltype(&AAudioStream_close) closeStream = nullptr;
        decltype(&AAudioStream_waitForStateChange) waitForStateChange = nullptr;
        decltype(&AAudioStream_getSampleRate) getSampleRate = nullptr;
        decltype(&AAudioStream_getChannelCount) getChannelCount = nullptr;
        decltype(&AAudioStream_getFormat) getFormat = nullptr;
        decltype(&AAudio_convertResultToText) resultText = nullptr;
    };

    // Opens the library and looks every function up, once; false (one log line) when it cannot.
    bool loadApi();
    const char* describe(aaudio_result_t result) const;
    static aaudio_data_callback_result_t onData(AAudioStream* stream, void* self, void* audio,
                                                int32_t frames);
    static void onError(AAudioStream* stream, void* self, aaudio_result_t error);

    const std::string _library;
    void* _handle = nullptr;
    bool _loadTried = false;
    Api _api;
    AAudioStream* _stream = nullptr;
    engine::PcmSource* _source = nullptr;  // non-owning, set before the stream starts
    aaudio_format_t _format = AAUDIO_FORMAT_PCM_FLOAT;
    int _channels = kRequestedChannels;
    std::atomic<bool> _lost{false};
    std::array<float, kScratchFrames * kRequestedChannels> _scratch{};  // 16-bit streams only
};

// Makes the engine's mixer, on an AAudio output of `library`, the AudioPlayer's backend: the
// phone's sound, installed by the natives before the game starts (a device without AAudio
// gets the mixer with no output, so the game's calls keep their meaning and nothing plays).
void installPhoneAudio(const std::string& library = AAudioOutput::kLibrary);

}  // namespace android_glue

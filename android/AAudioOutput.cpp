/*
 * Plays the engine's mixed sound through an AAudio stream whose functions are found at run time.
 * `open` loads the library on first use, builds a stream and keeps the format granted; `start`
 * then lets AAudio's thread call `onData`, which pulls samples from the source. The source, format
 * and channel count are set before the stream starts and the source is cleared only after it is
 * closed, so the callback reads them without a lock. `_lost` is the one value a callback hands
 * back to the main thread.
 */
#include "android/AAudioOutput.h"

#include <dlfcn.h>  // AAudio is opened at run time, so the library loads without it

#include <algorithm>
#include <cstdint>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/services/AudioPlayer.h"

namespace android_glue {

namespace {

constexpr const char* kLogTag = "audio";

// Keeps only the first name that was not found, so a run of lookups can be checked once at its end
// through `missing`.
template <typename Function>
bool lookUp(void* handle, const char* name, Function* out, const char** missing) {
    *out = reinterpret_cast<Function>(dlsym(handle, name));
    if (*out == nullptr && *missing == nullptr) *missing = name;
    return *out != nullptr;
}

// Clamping comes first because converting an out-of-range float to an integer is undefined. The
// cast drops the fraction: 0.5 gives 16383, 1.5 gives 32767 and -1.0 gives -32767, so -32768 is
// not produced.
int16_t toI16(float sample) { return static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f); }

}  // namespace

AAudioOutput::AAudioOutput(std::string library) : _library(std::move(library)) {}

// The stream must go before the library does: `close` calls through pointers into it, and its code
// must stay mapped while a callback can still run.
AAudioOutput::~AAudioOutput() {
    close();
    if (_handle != nullptr) dlclose(_handle);
}

bool AAudioOutput::loadApi() {
    // A failure is remembered too, so later opens return false without another search or log line.
    if (_loadTried) return _handle != nullptr;
    _loadTried = true;
    void* handle = dlopen(_library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        engine::Log::write(
            engine::LogLevel::Warning, kLogTag,
            "no AAudio on this device (%s: %s; Android 8.0 or later has it): the game plays silently",
            _library.c_str(), why != nullptr ? why : "not found");
        return false;
    }
    // Filled in a local first: `_api` is replaced only when every name was found, so it holds
    // either all the functions or none.
    Api api;
    const char* missing = nullptr;
    lookUp(handle, "AAudio_createStreamBuilder", &api.createStreamBuilder, &missing);
    lookUp(handle, "AAudioStreamBuilder_setDirection", &api.setDirection, &missing);
    lookUp(handle, "AAudioStreamBuilder_setFormat", &api.setFormat, &missing);
    lookUp(handle, "AAudioStreamBuilder_setChannelCount", &api.setChannelCount, &missing);
    lookUp(handle, "AAudioStreamBuilder_setSharingMode", &api.setSharingMode, &missing);
    lookUp(handle, "AAudioStreamBuilder_setPerformanceMode", &api.setPerformanceMode, &missing);
    lookUp(handle, "AAudioStreamBuilder_setDataCallback", &api.setDataCallback, &missing);
    lookUp(handle, "AAudioStreamBuilder_setErrorCallback", &api.setErrorCallback, &missing);
    lookUp(handle, "AAudioStreamBuilder_openStream", &api.openStream, &missing);
    lookUp(handle, "AAudioStreamBuilder_delete", &api.deleteBuilder, &missing);
    lookUp(handle, "AAudioStream_requestStart", &api.requestStart, &missing);
    lookUp(handle, "AAudioStream_requestPause", &api.requestPause, &missing);
    lookUp(handle, "AAudioStream_requestStop", &api.requestStop, &missing);
    lookUp(handle, "AAudioStream_close", &api.closeStream, &missing);
    lookUp(handle, "AAudioStream_waitForStateChange", &api.waitForStateChange, &missing);
    lookUp(handle, "AAudioStream_getSampleRate", &api.getSampleRate, &missing);
    lookUp(handle, "AAudioStream_getChannelCount", &api.getChannelCount, &missing);
    lookUp(handle, "AAudioStream_getFormat", &api.getFormat, &missing);
    lookUp(handle, "AAudio_convertResultToText", &api.resultText, &missing);
    if (missing != nullptr) {
        engine::Log::write(engine::LogLevel::Warning, kLogTag, "%s has no %s: the game plays silently",
                           _library.c_str(), missing);
        // `_handle` is still null here, so the destructor would not close this handle.
        dlclose(handle);
        return false;
    }
    _handle = handle;
    _api = api;
    return true;
}

// Falls back to fixed text when no function is loaded or it returns null, so the result can go
// straight to a %s.
const char* AAudioOutput::describe(aaudio_result_t result) const {
    const char* text = _api.resultText != nullptr ? _api.resultText(result) : nullptr;
    return text != nullptr ? text : "unknown error";
}

bool AAudioOutput::open(engine::PcmSource& source, Format* format) {
    // A second open replaces the first stream, which would otherwise keep calling back into this
    // object.
    close();
    if (!loadApi()) return false;
    AAudioStreamBuilder* builder = nullptr;
    aaudio_result_t result = _api.createStreamBuilder(&builder);
    if (result != AAUDIO_OK || builder == nullptr) {
        engine::Log::write(engine::LogLevel::Warning, kLogTag, "no AAudio stream builder: %s",
                           describe(result));
        return false;
    }
    _api.setDirection(builder, AAUDIO_DIRECTION_OUTPUT);
    _api.setFormat(builder, AAUDIO_FORMAT_PCM_FLOAT);
    _api.setChannelCount(builder, kRequestedChannels);
    _api.setSharingMode(builder, AAUDIO_SHARING_MODE_SHARED);
    _api.setPerformanceMode(builder, AAUDIO_PERFORMANCE_MODE_LOW_LATENCY);
    // Both callbacks get `this` as their user data, so the object must stay at its address while
    // the stream is open; it cannot be copied.
    _api.setDataCallback(builder, &AAudioOutput::onData, this);
    _api.setErrorCallback(builder, &AAudioOutput::onError, this);
    AAudioStream* stream = nullptr;
    result = _api.openStream(builder, &stream);
    // The builder is needed only for opening and is deleted on success and failure alike; the
    // stream does not depend on it.
    _api.deleteBuilder(builder);
    if (result != AAUDIO_OK || stream == nullptr) {
        engine::Log::write(engine::LogLevel::Warning, kLogTag, "the AAudio stream did not open: %s",
                           describe(result));
        return false;
    }
    // The builder's settings are requests, so what was granted is read back from the stream.
    int sampleRate = _api.getSampleRate(stream);
    int channels = _api.getChannelCount(stream);
    aaudio_format_t granted = _api.getFormat(stream);
    // One or two channels is also what keeps a chunk inside `_scratch`, which has room for 256
    // frames of two.
    if (sampleRate <= 0 || (channels != 1 && channels != 2) ||
        (granted != AAUDIO_FORMAT_PCM_FLOAT && granted != AAUDIO_FORMAT_PCM_I16)) {
        engine::Log::write(engine::LogLevel::Warning, kLogTag,
                           "the AAudio stream's format cannot be played (%d Hz, %d channels, format %d)",
                           sampleRate, channels, static_cast<int>(granted));
        // `_stream` is not set yet, so `close` would not find this stream.
        _api.closeStream(stream);
        return false;
    }
    _stream = stream;
    _source = &source;
    _format = granted;
    _channels = channels;
    // Cleared only by a successful open, so a lost stream still reads as lost after `close` or a
    // failed reopen.
    _lost = false;
    *format = Format{sampleRate, channels};
    return true;
}

bool AAudioOutput::start() {
    if (_stream == nullptr) return false;
    aaudio_result_t result = _api.requestStart(_stream);
    if (result != AAUDIO_OK)
        engine::Log::write(engine::LogLevel::Warning, kLogTag, "the AAudio stream did not start: %s",
                           describe(result));
    return result == AAUDIO_OK;
}

void AAudioOutput::pause() {
    if (_stream != nullptr) _api.requestPause(_stream);
}

// AAudio has no separate resume: a paused stream continues with another start request.
bool AAudioOutput::resume() { return start(); }

void AAudioOutput::close() {
    if (_stream == nullptr) return;
    // Stopped, and waited for while it stops, before it is closed: some devices still call the
    // data callback of a stream closed while it was stopping, and the source may go next.
    if (_api.requestStop(_stream) == AAUDIO_OK) {
        // The wait returns when the stream leaves the stopping state or after 200 ms. Its result
        // is not used, so a stream that stops slowly delays the close but does not prevent it.
        aaudio_stream_state_t state = AAUDIO_STREAM_STATE_STOPPING;
        _api.waitForStateChange(_stream, AAUDIO_STREAM_STATE_STOPPING, &state, kStopWaitNanoseconds);
    }
    _api.closeStream(_stream);
    _stream = nullptr;
    _source = nullptr;
}

aaudio_data_callback_result_t AAudioOutput::onData(AAudioStream*, void* self, void* audio, int32_t frames) {
    auto* output = static_cast<AAudioOutput*>(self);
    // A negative count cast to size_t would become a huge one.
    if (frames <= 0) return AAUDIO_CALLBACK_RESULT_CONTINUE;
    // A float stream needs no conversion, so the source renders straight into AAudio's buffer.
    if (output->_format == AAUDIO_FORMAT_PCM_FLOAT) {
        output->_source->render(static_cast<float*>(audio), static_cast<std::size_t>(frames));
        return AAUDIO_CALLBACK_RESULT_CONTINUE;
    }
    auto* out = static_cast<int16_t*>(audio);
    const std::size_t channels = static_cast<std::size_t>(output->_channels);
    // Converts in chunks of at most 256 frames. For 600 frames the chunks are 256, 256 and 88; in
    // stereo the last one starts at sample 1024 of `out`.
    for (std::size_t done = 0; done < static_cast<std::size_t>(frames);) {
        std::size_t chunk = std::min(kScratchFrames, static_cast<std::size_t>(frames) - done);
        output->_source->render(output->_scratch.data(), chunk);
        for (std::size_t i = 0; i < chunk * channels; ++i)
            out[done * channels + i] = toI16(output->_scratch[i]);
        done += chunk;
    }
    return AAUDIO_CALLBACK_RESULT_CONTINUE;
}

// Runs on a thread of AAudio's, where the stream must not be stopped or closed, so it only sets
// the atomic flag that `lost` reads.
void AAudioOutput::onError(AAudioStream*, void* self, aaudio_result_t) {
    static_cast<AAudioOutput*>(self)->_lost = true;
}

// The backend owns the output and the player is given the backend. No library is opened here; that
// waits for `open`.
void installPhoneAudio(const std::string& library) {
    engine::AudioPlayer::setBackend(
        std::make_unique<engine::MixerAudioBackend>(std::make_unique<AAudioOutput>(library)));
}

}  // namespace android_glue

/*
 * Passes the engine's PCM source to the page's Web Audio script and renders blocks on request.
 * `open` stores the source, and that pointer then serves as the "stream is open" flag the other
 * calls test before they reach the script. Sound flows the other way: the exported callback finds
 * the live output and `pull` has the source fill the shared block.
 */
#include "web/WebAudioOutput.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace web {

namespace {

constexpr const char* kLogTag = "audio";

WebAudioOutput* gOutput = nullptr;

}  // namespace

// The page's script (web/audio.js) holds the context and the processor.
EM_JS(int, web_audio_open, (int channels), { return Module.audioOut.open(channels); });
EM_JS(int, web_audio_start, (int frames, int channels),
      { return Module.audioOut.start(frames, channels) ? 1 : 0; });
EM_JS(void, web_audio_pause, (), { Module.audioOut.pause(); });
EM_JS(int, web_audio_resume, (), { return Module.audioOut.resume() ? 1 : 0; });
EM_JS(void, web_audio_close, (), { Module.audioOut.close(); });
EM_JS(int, web_audio_lost, (), { return Module.audioOut.lost() ? 1 : 0; });

WebAudioOutput::WebAudioOutput() { gOutput = this; }

WebAudioOutput::~WebAudioOutput() {
    close();
    // A later instance may have taken the slot; clearing it then would silence that one.
    if (gOutput == this) gOutput = nullptr;
}

WebAudioOutput* WebAudioOutput::live() { return gOutput; }

bool WebAudioOutput::open(engine::PcmSource& source, Format* format) {
    // The script answers with its sample rate; zero or less means failure, and `format` is then
    // left untouched.
    const int sampleRate = web_audio_open(kChannels);
    if (sampleRate <= 0) {
        engine::Log::write(engine::LogLevel::Warning, kLogTag, "this browser has no Web Audio: no sound");
        return false;
    }
    // Kept until `close`, so the source must outlive the stream.
    _source = &source;
    _block.assign(static_cast<std::size_t>(kBlockFrames) * kChannels, 0.0f);
    format->sampleRate = sampleRate;
    format->channels = kChannels;
    return true;
}

bool WebAudioOutput::start() { return _source && web_audio_start(kBlockFrames, kChannels) != 0; }

void WebAudioOutput::pause() {
    if (_source) web_audio_pause();
}

bool WebAudioOutput::resume() { return _source && web_audio_resume() != 0; }

void WebAudioOutput::close() {
    // Makes a second close harmless, such as the destructor's after an explicit one.
    if (!_source) return;
    web_audio_close();
    _source = nullptr;
}

bool WebAudioOutput::lost() const { return _source && web_audio_lost() != 0; }

const float* WebAudioOutput::pull(int frames) {
    if (!_source || frames <= 0) return nullptr;
    // The block holds 2048 * 2 = 4096 floats, so a request for 4096 frames renders just 2048.
    frames = std::min(frames, kBlockFrames);
    _source->render(_block.data(), static_cast<std::size_t>(frames));
    return _block.data();
}

}  // namespace web

extern "C" {

// The processor's callback: the next `frames` frames, interleaved stereo (null: silence).
EMSCRIPTEN_KEEPALIVE const float* brontail_audio_pull(int frames) {
    web::WebAudioOutput* output = web::WebAudioOutput::live();
    return output ? output->pull(frames) : nullptr;
}

}  // extern "C"

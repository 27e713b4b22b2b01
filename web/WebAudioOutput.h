// WebAudioOutput: the page's sound output, Web Audio pulling blocks of the engine's mixer.
//
// The page's script (web/audio.js) keeps one AudioContext at the browser's own rate, in
// stereo, and a ScriptProcessorNode whose callback pulls kBlockFrames frames a time from wasm
// (brontail_audio_pull): the source renders them interleaved into a buffer sized once, at
// `open`, so a pull allocates nothing. A ScriptProcessor rather than an AudioWorklet: a
// worklet runs on the audio thread, which cannot call into this wasm without threads and
// shared memory (and those need the page served with cross-origin isolation headers); the
// processor's callback runs on the page's thread, the game's own, so the mixer is never read
// while the game changes it. Browsers let a page's sound start only after a user gesture:
// the context starts suspended and the script resumes it on the first click, touch or key
// (after that, `pause` and `resume` suspend and resume it). A browser without Web Audio
// fails `open` with one log line and the game plays silently; a context the browser closed
// is `lost`. One per page. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace web {

class WebAudioOutput : public engine::AudioOutput {
public:
    static constexpr int kChannels = 2;
    // Frames a pull renders (the processor's buffer: about 43 ms at 48 kHz).
    static constexpr int kBlockFrames = 2048;

    WebAudioOutput();
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    static WebAudioOutput* live();

    bool open(engine::PcmSource& source, Format* format) override;
    bool start() override;
    void pause() override;
    bool resume() override;
    void close() override;
    bool lost() const override;

    // The next `frames` frames of the source (at most kBlockFrames), interleaved; null while
    // no stream is open.
    const float* pull(int frames);

private:
    engine::PcmSource* _source = nullptr;  // non-owning
    std::vector<float> _block;
};

}  // namespace web

// AudioOutput: a platform's sound device, pulling the mix from a PcmSource.
//
// The life of a stream: `open` (the device chooses the format it plays best, which the source
// is then set to), `start` (the device's thread starts pulling), `pause` and `resume` (the app
// leaves the screen and comes back: nothing is pulled in between), `close`. A device may end a
// stream on its own (headphones unplugged, another app taking the route): `lost` then turns
// true and the owner closes and opens it again. An output that cannot open says why in one log
// line and the game plays silently. Main thread only, except the pulls.
#pragma once

#include "engine/audio/PcmSource.h"

namespace engine {

class AudioOutput {
public:
    struct Format {
        int sampleRate = 0;  // frames per second
        int channels = 0;    // 1 or 2
    };

    virtual ~AudioOutput() = default;

    // Opens a stream that will pull from `source` (not owned: it outlives the stream) and
    // writes its format; false when there is no device to play on.
    virtual bool open(PcmSource& source, Format* format) = 0;
    virtual bool start() = 0;
    virtual void pause() = 0;
    virtual bool resume() = 0;
    // Stops and closes the stream; nothing is pulled once it returns. Harmless when closed.
    virtual void close() = 0;
    // True once the device ended the stream by itself.
    virtual bool lost() const = 0;
};

}  // namespace engine

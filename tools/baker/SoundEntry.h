// SoundEntry: one synthesized clip as the sound manifest describes it.
#pragma once

#include <string>
#include <vector>

namespace baker {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Rest };

// How a part's loudness moves over its length.
enum class Envelope { Flat, Decay, Attack, Swell, Pluck, Flutter };

struct SoundPart {
    Wave wave = Wave::Sine;
    double fromHz = 440.0;  // for noise: the brightness (low-pass corner) at the start
    double toHz = 440.0;
    double seconds = 0.1;
    Envelope envelope = Envelope::Flat;
};

// A drum loop with a bass line, for the background track.
struct Breakbeat {
    int bpm = 0;
    int bars = 0;
};

struct SoundEntry {
    std::string path;  // under the assets folder, ending in .wav
    bool loops = false;
    double gain = 0.7;             // peak level, 0 to 1
    std::vector<SoundPart> parts;  // played one after another
    Breakbeat breakbeat;           // used instead of parts when bpm > 0
    int line = 0;
};

}  // namespace baker

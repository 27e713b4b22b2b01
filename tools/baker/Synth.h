// Synth: renders a sound manifest entry into samples.
//
// Parts are rendered one after another with a continuous phase and short ramps at their ends,
// so no part clicks. The breakbeat is laid on a sixteenth-note grid whose tails wrap round to
// the start, so the track loops without a seam. The finished clip is scaled so its peak is the
// entry's gain; a clip that would be silent is refused.
#pragma once

#include <string>
#include <vector>

#include "tools/baker/SoundEntry.h"

namespace baker {

class Synth {
public:
    static constexpr int kSampleRate = 22050;

    // False with `error` set when the clip would be silent.
    static bool render(const SoundEntry& spec, std::vector<float>& samples, std::string& error);

private:
    static void renderPart(const SoundPart& part, std::vector<float>& out, double& phase,
                           unsigned& noiseState);
    static void renderBreakbeat(const Breakbeat& beat, std::vector<float>& out);
};

}  // namespace baker

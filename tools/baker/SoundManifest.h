// SoundManifest: the readable list of the synthesized sound clips.
//
// One clip a line:   <file.wav> <once|loop> <gain> <part> [<part> ...]
//   part   <wave>:<hz>[-<hz>]:<seconds>[:<envelope>]   played in sequence
//          wave: sine square saw triangle noise rest (for noise the hz is its brightness)
//          envelope: flat decay attack swell pluck flutter (default flat)
//   or     breakbeat:<bpm>:<bars>   a drum loop with a bass line (the background track)
// Every line is checked before anything is written; errors read "file:line: what is wrong".
#pragma once

#include <string>
#include <vector>

#include "tools/baker/ManifestLine.h"
#include "tools/baker/SoundEntry.h"

namespace baker {

class SoundManifest {
public:
    static constexpr double kMaxSeconds = 30.0;

    bool parse(const std::string& file, const std::string& text, std::string& error);
    const std::vector<SoundEntry>& sounds() const { return _sounds; }

private:
    bool parseLine(const ManifestLine& line, SoundEntry& spec, std::string& error) const;
    bool parsePart(const ManifestLine& line, const std::string& field, SoundEntry& spec,
                   std::string& error) const;

    std::vector<SoundEntry> _sounds;
};

}  // namespace baker

/*
 * Turns the text of a sound manifest into checked SoundEntry values and stops at the first line
 * that breaks a rule. The text is split into lines of fields first; parseLine then checks the
 * three leading fields of a line and passes each later field to parsePart, which adds to the same
 * entry. An entry joins _sounds once its whole line has passed and its path is new. Each failure
 * returns false with a message, so the entries are complete only after parse returns true.
 */
#include "tools/baker/SoundManifest.h"

#include <set>
#include <sstream>
#include <utility>

namespace baker {

namespace {

// A trailing colon adds no empty piece, so "sine:440:" gives two pieces, while "sine::1" gives
// three with an empty middle one. An empty field gives no pieces at all, so callers check the size
// before they index.
std::vector<std::string> splitColons(const std::string& field) {
    std::vector<std::string> parts;
    std::stringstream in(field);
    std::string part;
    while (std::getline(in, part, ':')) parts.push_back(part);
    return parts;
}

// The match is exact and case-sensitive; `out` keeps its value when no name matches.
bool parseWave(const std::string& text, Wave& out) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"rest", Wave::Rest},
    };
    for (const auto& [name, wave] : kWaves) {
        if (text == name) {
            out = wave;
            return true;
        }
    }
    return false;
}

bool parseEnvelope(const std::string& text, Envelope& out) {
    static const std::pair<const char*, Envelope> kEnvelopes[] = {
        {"flat", Envelope::Flat},   {"decay", Envelope::Decay}, {"attack", Envelope::Attack},
        {"swell", Envelope::Swell}, {"pluck", Envelope::Pluck}, {"flutter", Envelope::Flutter},
    };
    for (const auto& [name, envelope] : kEnvelopes) {
        if (text == name) {
            out = envelope;
            return true;
        }
    }
    return false;
}

bool parseFrequencies(const std::string& text, double& from, double& to) {
    // The search starts at the second character so that a leading minus stays part of the number:
    // "-5" is read as one value and then fails the range, while "880-220" splits into 880 and 220.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        if (!parseDouble(text, from)) return false;
        to = from;
    } else if (!parseDouble(text.substr(0, dash), from) || !parseDouble(text.substr(dash + 1), to)) {
        return false;
    }
    // The upper limit stays just under half of Synth's 22050 Hz sample rate (11025), the highest
    // frequency such samples can hold. A rest needs a frequency in this range too.
    return from >= 20.0 && from <= 11000.0 && to >= 20.0 && to <= 11000.0;
}

// The size test must come first: with a text shorter than the tail, the unsigned subtraction would
// wrap round.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

double totalSeconds(const SoundEntry& spec) {
    double seconds = 0.0;
    for (const SoundPart& part : spec.parts) seconds += part.seconds;
    return seconds;
}

}  // namespace

bool SoundManifest::parse(const std::string& file, const std::string& text, std::string& error) {
    _sounds.clear();
    auto lines = splitManifest(file, text, error);
    if (!lines) return false;
    std::set<std::string> seen;
    for (const ManifestLine& line : *lines) {
        SoundEntry spec;
        if (!parseLine(line, spec, error)) return false;
        // The set keeps its own copy of the path, so the entry can still be moved into _sounds
        // below. Paths are compared as plain text.
        if (!seen.insert(spec.path).second) {
            error = line.error("\"" + spec.path + "\" is listed twice");
            return false;
        }
        _sounds.push_back(std::move(spec));
    }
    return true;
}

bool SoundManifest::parseLine(const ManifestLine& line, SoundEntry& spec, std::string& error) const {
    const auto& f = line.fields;
    if (f.size() < 4) {
        error = line.error("expected <file.wav> <once|loop> <gain> <part> ..., found " +
                           std::to_string(f.size()) + " fields");
        return false;
    }
    spec.line = line.number;
    // The ending is tested first, which also proves the field is not empty before front() reads
    // it. Two dots are refused anywhere in the path, even inside a name such as "a..b.wav".
    if (!endsWith(f[0], ".wav") || f[0].front() == '/' || f[0].find("..") != std::string::npos) {
        error = line.error("file \"" + f[0] + "\" must be a relative path ending in .wav");
        return false;
    }
    spec.path = f[0];
    if (f[1] != "once" && f[1] != "loop") {
        error = line.error("\"" + f[1] + "\" must be once or loop");
        return false;
    }
    spec.loops = f[1] == "loop";
    if (!parseDouble(f[2], spec.gain) || spec.gain < 0.1 || spec.gain > 1.0) {
        error = line.error("gain \"" + f[2] + "\" must be a number from 0.1 to 1");
        return false;
    }
    for (std::size_t i = 3; i < f.size(); ++i) {
        if (!parsePart(line, f[i], spec, error)) return false;
    }
    // parsePart limits each part alone, so two parts of 20 s pass there and are caught here by
    // their sum. A breakbeat has no parts to add up; its length follows from its own limits, at
    // most 16 bars at 60 bpm, which is 64 s.
    if (spec.breakbeat.bpm == 0 && totalSeconds(spec) > kMaxSeconds) {
        error = line.error("the clip is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
        return false;
    }
    return true;
}

bool SoundManifest::parsePart(const ManifestLine& line, const std::string& field, SoundEntry& spec,
                              std::string& error) const {
    const std::vector<std::string> p = splitColons(field);
    if (!p.empty() && p[0] == "breakbeat") {
        // The size is checked before p[1] and p[2] are read. The test for empty parts refuses a
        // breakbeat that follows ordinary parts; the bpm test further down refuses an ordinary
        // part that follows a breakbeat.
        if (p.size() != 3 || !parseInt(p[1], spec.breakbeat.bpm) || !parseInt(p[2], spec.breakbeat.bars) ||
            spec.breakbeat.bpm < 60 || spec.breakbeat.bpm > 200 || spec.breakbeat.bars < 1 ||
            spec.breakbeat.bars > 16 || !spec.parts.empty()) {
            error = line.error("\"" + field + "\" must be the only part, breakbeat:<60-200 bpm>:<1-16 bars>");
            return false;
        }
        return true;
    }
    SoundPart part;
    // The order matters here as well, since the size test guards the indexing. The shortest part,
    // 0.005 s, still gives 110 samples, and it rules out a zero length, by which Synth divides.
    // Without a fourth piece the envelope stays Flat.
    if (spec.breakbeat.bpm > 0 || p.size() < 3 || p.size() > 4 || !parseWave(p[0], part.wave) ||
        !parseFrequencies(p[1], part.fromHz, part.toHz) || !parseDouble(p[2], part.seconds) ||
        part.seconds < 0.005 || part.seconds > kMaxSeconds ||
        (p.size() == 4 && !parseEnvelope(p[3], part.envelope))) {
        error = line.error("part \"" + field +
                           "\" must be <sine|square|saw|triangle|noise|rest>:<20-11000 hz>[-<hz>]:<seconds>"
                           "[:<flat|decay|attack|swell|pluck|flutter>]");
        return false;
    }
    spec.parts.push_back(part);
    return true;
}

}  // namespace baker

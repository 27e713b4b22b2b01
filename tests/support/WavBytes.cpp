/*
 * Builds a WAVE file as a byte string, appending each field low byte first whatever the host's
 * byte order. wav16 turns samples into bytes through pcm16 and hands them to wavFile, which writes
 * the chunks in order and checks nothing against the spec.
 */
#include "tests/support/WavBytes.h"

#include <cmath>

namespace testsupport {

namespace {

void put16(std::string* out, uint16_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>(v >> 8));
}

void put32(std::string* out, uint32_t v) {
    // Low half first: 0x11223344 becomes 44 33 22 11.
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string wavFile(const WavSpec& spec, const std::string& data, bool extraChunk) {
    std::string body = "WAVE";
    if (extraChunk) {
        body += "LIST";
        // The size leaves out the pad byte, so a reader must skip four bytes, not three.
        put32(&body, 3);
        body += "abc";
        body.push_back('\0');  // odd chunks are padded
    }
    bool extensible = spec.format == 0xFFFE;
    body += "fmt ";
    // The extension adds 24 bytes to the basic 16: its own 2-byte length and the 22 bytes that
    // length counts.
    put32(&body, extensible ? 40 : 16);
    put16(&body, spec.format);
    put16(&body, spec.channels);
    put32(&body, spec.sampleRate);
    // Bytes per frame: 2 channels of 16 bits give 4.
    uint16_t blockAlign = static_cast<uint16_t>(spec.channels * spec.bitsPerSample / 8);
    put32(&body, spec.sampleRate * blockAlign);
    put16(&body, blockAlign);
    put16(&body, spec.bitsPerSample);
    if (extensible) {
        put16(&body, 22);
        put16(&body, spec.bitsPerSample);
        put32(&body, 0);
        put16(&body, spec.subFormat);
        body += std::string(14, '\x01');  // the rest of the sub-format's GUID
    }
    body += "data";
    put32(&body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    // Counts "WAVE" and all chunks, but not the 8 bytes of "RIFF" and this size.
    put32(&file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767.
std::string pcm16(const std::vector<float>& samples) {
    std::string out;
    for (float s : samples)
        put16(&out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    return out;
}

std::string wav16(const std::vector<float>& samples, uint32_t sampleRate, uint16_t channels) {
    WavSpec spec;
    spec.sampleRate = sampleRate;
    spec.channels = channels;
    return wavFile(spec, pcm16(samples));
}

}  // namespace testsupport

/*
 * Decodes a WAV file held in memory into a PcmClip. decode walks the RIFF chunks in file order:
 * the format chunk fills a Format that readFormat checks, the data chunk is converted through
 * sampleAt, and other chunks are skipped. The format must come before the data, and the first data
 * chunk ends the walk. sampleAt and the frame arithmetic rely on the limits formatProblem
 * enforces. The clip is written only after the checks have passed, so a failure leaves it as it
 * was.
 */
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderBytes = 8;  // id, size
constexpr std::size_t kMinFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
constexpr std::size_t kSubFormatOffset = 24;  // the sub-format's first two bytes are its code
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so the result depends neither on the machine's byte order nor on alignment.
uint16_t readU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// One sample at `p` as a float in [-1, 1].
float sampleAt(const unsigned char* p, const Format& format) {
    switch (format.bitsPerSample) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1.0 and 192 gives 0.5.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
        case 16: return static_cast<float>(static_cast<int16_t>(readU16(p))) / 32768.0f;
        case 24: {
            // The three bytes placed in the top of a 32-bit word, then shifted back down with
            // their sign.
            uint32_t high = (static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                            (static_cast<uint32_t>(p[2]) << 24);
            // Bytes 00 00 80 make 0x80000000, which shifts down to -8388608 and gives -1.0;
            // without the detour through the top, the sign would be lost.
            return static_cast<float>(static_cast<int32_t>(high) >> 8) / 8388608.0f;
        }
        // Only 32-bit samples get here, since formatProblem turns other widths away.
        default:
            if (format.code == kFormatFloat) {
                uint32_t bits = readU32(p);
                float value;
                std::memcpy(&value, &bits, sizeof value);
                // Float data may hold NaN or go past full scale: NaN becomes silence and the rest
                // is limited to the clip's range.
                return value != value ? 0.0f : value > 1.0f ? 1.0f : value < -1.0f ? -1.0f : value;
            }
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(readU32(p))) / 2147483648.0);
    }
}

// What is wrong with `format`, or "" when the mixer can play it.
std::string formatProblem(const Format& format) {
    if (format.code != kFormatPcm && format.code != kFormatFloat)
        return "encoding " + std::to_string(format.code) + " is not PCM or float";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels (1 or 2 are played)";
    if (format.sampleRate < WavDecoder::kMinSampleRate || format.sampleRate > WavDecoder::kMaxSampleRate)
        return "sample rate " + std::to_string(format.sampleRate) + " is out of range";
    bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 ||
                   format.bitsPerSample == 32;
    // PCM may use any of the four widths but float only 32 bits, so a 64-bit float file is
    // refused.
    if (format.code == kFormatPcm ? !pcmBits : format.bitsPerSample != 32)
        return std::to_string(format.bitsPerSample) + " bits per sample";
    return "";
}

bool readFormat(const unsigned char* p, std::size_t size, Format* format, std::string* error) {
    if (size < kMinFormatBytes) {
        *error = "the format chunk is too short";
        return false;
    }
    format->code = readU16(p);
    format->channels = readU16(p + 2);
    // Dropping the top bit keeps the value non-negative as an int; formatProblem then checks its
    // range.
    format->sampleRate = static_cast<int>(readU32(p + 4) & 0x7FFFFFFF);
    format->bitsPerSample = readU16(p + 14);
    if (format->code == kFormatExtensible) {
        if (size < kExtensibleFormatBytes) {
            *error = "the extensible format chunk is too short";
            return false;
        }
        // The extensible code only says that the real encoding is in the sub-format, which must
        // replace it before formatProblem runs.
        format->code = readU16(p + kSubFormatOffset);
    }
    if (std::string problem = formatProblem(*format); !problem.empty()) {
        *error = "unsupported format: " + problem;
        return false;
    }
    return true;
}

}  // namespace

bool WavDecoder::looksLikeWav(std::string_view bytes) {
    return bytes.size() >= kRiffHeaderBytes && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

bool WavDecoder::decode(std::string_view bytes, PcmClip* clip, std::string* error) {
    if (!looksLikeWav(bytes)) {
        *error = "not a RIFF/WAVE file";
        return false;
    }
    const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = kRiffHeaderBytes;
    Format format;
    bool haveFormat = false;
    while (at + kChunkHeaderBytes <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::size_t declared = readU32(base + at + 4);
        std::size_t body = at + kChunkHeaderBytes;
        // The loop condition has made sure the chunk header fits, so this subtraction cannot wrap
        // below zero.
        std::size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (declared > available) {
                *error = "the format chunk is cut off";
                return false;
            }
            if (!readFormat(base + body, declared, &format, error)) return false;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                *error = "the data chunk comes before the format chunk";
                return false;
            }
            std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bitsPerSample / 8);
            // A data chunk that declares more than the file holds plays what is there, in whole
            // frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames. frameBytes is
            // at least 1 once readFormat has accepted the format.
            std::size_t frames = (declared < available ? declared : available) / frameBytes;
            if (frames == 0) {
                *error = "no sound in the data chunk";
                return false;
            }
            std::size_t sampleBytes = static_cast<std::size_t>(format.bitsPerSample / 8);
            clip->sampleRate = format.sampleRate;
            clip->channels = format.channels;
            clip->samples.resize(frames * static_cast<std::size_t>(format.channels));
            for (std::size_t i = 0; i < clip->samples.size(); ++i)
                clip->samples[i] = sampleAt(base + body + i * sampleBytes, format);
            return true;
        }
        // A skipped chunk that runs past the end leaves no further header to read, so the missing
        // chunk is reported below.
        if (declared > available) break;
        // A 5-byte chunk takes up 6 bytes; without the extra one, the next header would be read
        // one byte early.
        at = body + declared + (declared & 1);  // chunks are padded to an even size
    }
    *error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace engine

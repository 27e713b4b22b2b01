/*
 * Checks the WAV decoder on files built in memory, with no disk involved. The first test takes
 * accepted encodings through decode() and compares rate, channels and samples; the others feed it
 * files that are cut short, unsupported or in the wrong order. The decoder either returns true
 * with a clip of whole frames, or returns false and names the reason in the error string, and the
 * last test holds it to that for each possible length of one file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"
#include "tests/support/WavBytes.h"

namespace {

using engine::PcmClip;
using engine::WavDecoder;
using testsupport::wavFile;
using testsupport::WavSpec;

// Takes ints so that values above 127, such as 0xC0, can be written plainly and narrowed in one
// place.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Copies the machine's own float bytes, which match a WAV file's little-endian order on a
// little-endian host.
std::string floats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        char raw[4];
        std::memcpy(raw, &v, 4);
        out.append(raw, 4);
    }
    return out;
}

TEST(WavDecoderTest, DecodesEveryEncodingItTakes) {
    struct Case {
        const char* what;
        // Filled as encoding, channels, sample rate, bits per sample, and the encoding named
        // inside an extensible header, which matters when the first field is 0xFFFE.
        WavSpec spec;
        std::string data;
        bool extraChunk;
        std::vector<float> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Integer bytes are little-endian and scaled to -1..1. In 8 bits the middle is 128, so 192
    // gives (192 - 128) / 128 = 0.5 and 0 gives -1. In 24 bits 0, 0, 0x40 is 0x400000 / 0x800000 =
    // 0.5, and 0, 0, 0xC0 has its sign bit set and gives -0.5. Three 16-bit samples in a stereo
    // file make one frame, and the odd sample is dropped.
    const Case cases[] = {
        {"16-bit mono",
         {1, 1, 22050, 16, 1},
         testsupport::pcm16({0.5f, -0.5f, 0.25f}),
         false,
         {0.5f, -0.5f, 0.25f}},
        {"16-bit stereo",
         {1, 2, 44100, 16, 1},
         testsupport::pcm16({0.5f, -0.25f, 0.0f, 1.0f}),
         false,
         {0.5f, -0.25f, 0.0f, 1.0f}},
        {"8-bit unsigned", {1, 1, 8000, 8, 1}, bytes({128, 192, 0}), false, {0.0f, 0.5f, -1.0f}},
        {"24-bit",
         {1, 1, 48000, 24, 1},
         bytes({0, 0, 0x40, 0, 0, 0xC0, 0xFF, 0xFF, 0x7F}),
         false,
         {0.5f, -0.5f, 8388607.0f / 8388608.0f}},
        {"32-bit integer", {1, 1, 48000, 32, 1}, bytes({0, 0, 0, 0x40, 0, 0, 0, 0x80}), false, {0.5f, -1.0f}},
        {"float, out of range and NaN clamped",
         {3, 1, 48000, 32, 1},
         floats({0.75f, 2.0f, -3.0f, nan}),
         false,
         {0.75f, 1.0f, -1.0f, 0.0f}},
        {"extensible naming PCM", {0xFFFE, 1, 22050, 16, 1}, testsupport::pcm16({0.25f}), false, {0.25f}},
        {"extensible naming float", {0xFFFE, 1, 22050, 32, 3}, floats({-0.125f}), false, {-0.125f}},
        {"a chunk before the format is skipped",
         {1, 1, 22050, 16, 1},
         testsupport::pcm16({0.5f}),
         true,
         {0.5f}},
        {"a half frame at the end is dropped",
         {1, 2, 22050, 16, 1},
         testsupport::pcm16({0.5f, 0.5f, 0.5f}),
         false,
         {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcmClip clip;
        std::string error;
        ASSERT_TRUE(WavDecoder::decode(wavFile(c.spec, c.data, c.extraChunk), &clip, &error)) << error;
        EXPECT_EQ(clip.sampleRate, static_cast<int>(c.spec.sampleRate));
        EXPECT_EQ(clip.channels, c.spec.channels);
        // Stops the test on a wrong length, since the loop below indexes the clip by the expected
        // size.
        ASSERT_EQ(clip.samples.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip.samples[i], c.expected[i], 1e-4f) << i;
    }
}

TEST(WavDecoderTest, ADataChunkShorterThanDeclaredPlaysTheFramesPresent) {
    // Three samples take six bytes; with the last one missing, five are left, which hold two
    // complete frames.
    std::string file = testsupport::wav16({0.5f, 0.25f, -0.5f});
    file.resize(file.size() - 1);  // half the last sample cut off; the header still says 6 bytes
    PcmClip clip;
    std::string error;
    ASSERT_TRUE(WavDecoder::decode(file, &clip, &error)) << error;
    ASSERT_EQ(clip.frames(), 2u);
    EXPECT_NEAR(clip.samples[1], 0.25f, 1e-4f);
}

// Each file has to fail for its own reason, so the error text is checked as well as the result.
// The expected text is a part of the message, which leaves the rest of the wording free.
TEST(WavDecoderTest, RefusesWhatItCannotPlayNamingTheFault) {
    struct Case {
        const char* what;
        std::string file;
        const char* error;
    };
    std::string valid = testsupport::wav16({0.5f});
    // Put together by hand, as the data chunk must come before any format chunk. The four size
    // bytes after RIFF are zero, yet the complaint expected is about the order. They are built
    // with a count because a literal would end at its first zero byte.
    std::string dataFirst = "RIFF" + std::string(4, '\0') + "WAVEdata" + bytes({2, 0, 0, 0}) + "ab";
    // Keeps the header and the format chunk and ends just before the data chunk's name.
    std::string noData = valid.substr(0, valid.find("data"));
    // 12 bytes of RIFF header, 8 of chunk header and 10 of the format's body, which needs at least
    // 16.
    std::string cutFormat = valid.substr(0, 12 + 8 + 10);
    const Case cases[] = {
        {"not RIFF", "OggS" + std::string(20, '\0'), "not a RIFF/WAVE file"},
        {"too short", "RIFF", "not a RIFF/WAVE file"},
        {"ADPCM", wavFile({2, 1, 22050, 4, 1}, "ab"), "encoding 2 is not PCM or float"},
        {"three channels", wavFile({1, 3, 22050, 16, 1}, "abcdef"), "3 channels"},
        {"no channels", wavFile({1, 0, 22050, 16, 1}, "ab"), "0 channels"},
        {"a rate too low", wavFile({1, 1, 4000, 16, 1}, "ab"), "sample rate 4000"},
        {"a rate too high", wavFile({1, 1, 384000, 16, 1}, "ab"), "sample rate 384000"},
        {"12-bit PCM", wavFile({1, 1, 22050, 12, 1}, "ab"), "12 bits per sample"},
        {"64-bit float", wavFile({3, 1, 22050, 64, 1}, std::string(8, '\0')), "64 bits per sample"},
        {"extensible naming ADPCM", wavFile({0xFFFE, 1, 22050, 16, 2}, "ab"), "encoding 2"},
        {"no data chunk", noData, "no data chunk"},
        {"data before the format", dataFirst, "the data chunk comes before the format chunk"},
        {"an empty data chunk", wavFile({1, 1, 22050, 16, 1}, ""), "no sound in the data chunk"},
        {"a format chunk cut off", cutFormat, "the format chunk is cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcmClip clip;
        std::string error;
        EXPECT_FALSE(WavDecoder::decode(c.file, &clip, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(WavDecoderTest, EveryCutOfAFileIsDecodedOrRefusedWithoutReadingPastIt) {
    // Under the sanitizers a read past the bytes given fails this test.
    std::string whole = wavFile({0xFFFE, 2, 22050, 24, 1}, std::string(60, '\x11'), true);
    // Runs from the empty string to the complete file, so cuts fall inside each header and chunk
    // as well as between them.
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        std::string cut(whole.data(), size);  // its own allocation, so ASan sees its end
        PcmClip clip;
        std::string error;
        // Either outcome is accepted for a cut, but a decoded one must hold whole stereo frames
        // and a refused one must say why.
        if (WavDecoder::decode(cut, &clip, &error))
            EXPECT_EQ(clip.samples.size() % 2, 0u);
        else
            EXPECT_FALSE(error.empty());
    }
}

}  // namespace

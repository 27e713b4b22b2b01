// UTF-8 decoding shared by everything that measures or draws text.
//
// A malformed sequence reads as one replacement character (U+FFFD) for its first byte, so the
// label that measures a text and the backend that draws it always count the same characters.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Byte length of the UTF-8 sequence that `lead` starts (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead);

// The code points of `text`.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine

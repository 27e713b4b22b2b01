/*
 * Decodes in one forward pass: the lead byte sets the length, and the bytes after it add six bits
 * each.
 */
#include "engine/base/Utf8.h"

namespace engine {

std::size_t utf8SequenceLength(unsigned char lead) {
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = utf8SequenceLength(lead);
        // A stray continuation byte such as 0x80 has length 1 but is not below 0x80, so it is
        // invalid. The size test keeps the inner loop inside the text.
        bool valid = lead < 0x80 || (length > 1 && i + length <= text.size());
        // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 82 AC builds
        // 0x2, 0x82, 0x20AC.
        char32_t codepoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3Fu);
        }
        out.push_back(valid ? codepoint : kReplacementCharacter);
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace engine

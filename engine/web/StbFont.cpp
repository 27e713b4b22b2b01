/*
 * Reads a font file into memory, has stb_truetype parse it there, and works out the em size from
 * the resulting scale. The bytes are loaded before parsing because the parsed info keeps a pointer
 * into them.
 */
#include "engine/web/StbFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/content/FileReading.h"

namespace engine {

namespace {

// A font file larger than this is refused rather than held in memory.
constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;

}  // namespace

std::unique_ptr<StbFont> StbFont::open(const std::string& path, std::string* problem) {
    std::unique_ptr<StbFont> font(new StbFont());
    if (!readWholeFile(path, kMaxFontBytes, &font->_bytes, problem)) return nullptr;
    font->_info = std::make_unique<stbtt_fontinfo>();
    const auto* bytes = reinterpret_cast<const unsigned char*>(font->_bytes.data());
    // Index 0 picks the first font of a collection; a negative offset means the data is not
    // recognised.
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(font->_info.get(), bytes, offset)) {
        if (problem) *problem = "not a font stb_truetype can read";
        return nullptr;
    }
    const float unitScale = stbtt_ScaleForMappingEmToPixels(font->_info.get(), 1.0f);
    if (!(unitScale > 0.0f)) {
        if (problem) *problem = "the font has no units per em";
        return nullptr;
    }
    // The scale for a one-pixel em is 1 / units, so 1/2048 gives back 2048. Adding 0.5 keeps float
    // error from truncating to one less.
    font->_unitsPerEm = static_cast<int>(1.0f / unitScale + 0.5f);
    return font;
}

StbFont::~StbFont() = default;

}  // namespace engine

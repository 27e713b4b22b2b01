// FontFace on stb_truetype (the web build): the same design metrics FreeType gives for the
// fonts the game ships (the horizontal header's ascent, descent and gap; unhinted advances; the
// kerning table), in font units scaled linearly to the size.
#include <stb_truetype.h>

#include "engine/ui/FontFace.h"
#include "engine/web/StbFont.h"

namespace engine {

namespace {

const StbFont& fontOf(void* face) { return *static_cast<const StbFont*>(face); }

}  // namespace

void FontFace::openLibrary() {}  // stb_truetype has no library to open

std::unique_ptr<FontFace> FontFace::load(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    std::unique_ptr<StbFont> font = StbFont::open(fullPath, nullptr);
    if (!font) return nullptr;
    std::unique_ptr<FontFace> result(new FontFace());
    result->_path = fullPath;
    result->_unitsPerEm = font->unitsPerEm();
    result->_face = font.release();
    return result;
}

FontFace::~FontFace() { delete static_cast<StbFont*>(_face); }

float FontFace::toPoints(long fontUnits, float size) const {
    return static_cast<float>(static_cast<double>(fontUnits) * size / static_cast<double>(_unitsPerEm));
}

float FontFace::lineHeight(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&fontOf(_face).info(), &ascent, &descent, &gap);
    return toPoints(ascent - descent + gap, size);
}

float FontFace::ascender(float size) const {
    int ascent = 0;
    stbtt_GetFontVMetrics(&fontOf(_face).info(), &ascent, nullptr, nullptr);
    return toPoints(ascent, size);
}

unsigned int FontFace::glyphIndex(char32_t codepoint) const {
    return static_cast<unsigned int>(
        stbtt_FindGlyphIndex(&fontOf(_face).info(), static_cast<int>(codepoint)));
}

float FontFace::advance(char32_t previous, char32_t codepoint, float size) const {
    const stbtt_fontinfo& info = fontOf(_face).info();
    auto it = _advances.find(codepoint);
    if (it == _advances.end()) {
        int units = 0;
        stbtt_GetGlyphHMetrics(&info, static_cast<int>(glyphIndex(codepoint)), &units, nullptr);
        it = _advances.emplace(codepoint, units).first;
    }
    long units = it->second;
    if (previous != 0)
        units += stbtt_GetGlyphKernAdvance(&info, static_cast<int>(glyphIndex(previous)),
                                           static_cast<int>(glyphIndex(codepoint)));
    return toPoints(units, size);
}

}  // namespace engine

/*
 * Reads a font file into memory, opens its first face with FreeType and answers metric queries at
 * any size. Measurements stay in font units until toPoints scales them, so no size is ever set on
 * the face. The metric methods check neither the handle nor the units per em; they rely on load
 * returning only faces where both are set.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

#include "engine/content/FileReading.h"

namespace engine {
namespace {

// The FreeType library, opened on first use and closed at exit after every face.
class FreeTypeLibrary {
public:
    static FT_Library get() {
        static FreeTypeLibrary library;
        return library._handle;
    }

private:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&_handle) != 0) _handle = nullptr;
    }
    ~FreeTypeLibrary() {
        if (_handle) FT_Done_FreeType(_handle);
    }
    FT_Library _handle = nullptr;
};

FT_Face asFace(void* face) { return static_cast<FT_Face>(face); }

// A font file larger than this is refused rather than held in memory.
constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;

}  // namespace

// Function-local statics are destroyed in reverse order of construction, so a static holder of
// faces constructed after this call is destroyed before the library closes.
void FontFace::openLibrary() { FreeTypeLibrary::get(); }

std::unique_ptr<FontFace> FontFace::load(const std::string& fullPath) {
    FT_Library library = FreeTypeLibrary::get();
    if (!library || fullPath.empty()) return nullptr;
    std::unique_ptr<FontFace> result(new FontFace());
    result->_path = fullPath;
    FT_Face face = nullptr;
    std::string error;
    // FreeType does not copy a memory font, so the bytes live in the result and must stay
    // unchanged until the destructor has closed the face.
    if (!readWholeFile(fullPath, kMaxFontBytes, &result->_bytes, &error)) return nullptr;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(result->_bytes.data());
    if (FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(result->_bytes.size()), 0, &face) != 0)
        return nullptr;
    result->_face = face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;  // the destructor closes it
    result->_unitsPerEm = face->units_per_EM;
    return result;
}

FontFace::~FontFace() {
    if (_face) FT_Done_Face(asFace(_face));
}

float FontFace::toPoints(long fontUnits, float size) const {
    // With 2048 units per em, 1024 units at size 24 give 12.
    return static_cast<float>(static_cast<double>(fontUnits) * size / static_cast<double>(_unitsPerEm));
}

float FontFace::lineHeight(float size) const { return toPoints(asFace(_face)->height, size); }

float FontFace::ascender(float size) const { return toPoints(asFace(_face)->ascender, size); }

unsigned int FontFace::glyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(asFace(_face), static_cast<FT_ULong>(codepoint));
}

float FontFace::advance(char32_t previous, char32_t codepoint, float size) const {
    auto it = _advances.find(codepoint);
    if (it == _advances.end()) {
        long units = 0;
        // Unscaled loading gives the advance in font units, so one cached entry per codepoint
        // serves every size. A failed load is cached as 0.
        if (FT_Load_Glyph(asFace(_face), glyphIndex(codepoint), FT_LOAD_NO_SCALE) == 0) {
            units = asFace(_face)->glyph->advance.x;
        }
        it = _advances.emplace(codepoint, units).first;
    }
    long units = it->second;
    if (previous != 0 && FT_HAS_KERNING(asFace(_face))) {
        FT_Vector kerning{};
        if (FT_Get_Kerning(asFace(_face), glyphIndex(previous), glyphIndex(codepoint), FT_KERNING_UNSCALED,
                           &kerning) == 0) {
            // Kerning depends on the pair, so it is added to the local copy and never to the
            // cached advance.
            units += kerning.x;
        }
    }
    return toPoints(units, size);
}

}  // namespace engine

/*
 * Turns single characters into white RGBA images whose alpha is FreeType's coverage. A request
 * goes through the face cache, which loads a font file on first use and keeps the outcome, success
 * or failure, under its path. The glyph is then rendered into the face's own slot and copied out,
 * so the image stays valid when the next glyph replaces it.
 */
#include "engine/render/GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/content/FileReading.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "text";
// A font file larger than this is refused rather than held in memory.
constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;

}  // namespace

struct GlyphRaster::Face {
    std::string bytes;  // the font file: FreeType reads it in place for the face's life
    FT_Face face = nullptr;
    // This body runs before the members are destroyed, so the face is closed while its bytes still
    // exist.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

GlyphRaster::GlyphRaster() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::write(LogLevel::Error, kLogTag, "FreeType cannot start: text will not show");
        library = nullptr;
    }
    _library = library;
}

GlyphRaster::~GlyphRaster() {
    _faces.clear();  // faces before the library that made them
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

bool GlyphRaster::hasFont(const std::string& fontPath) { return face(fontPath) != nullptr; }

GlyphRaster::Face* GlyphRaster::face(const std::string& fontPath) {
    auto found = _faces.find(fontPath);
    // A stored null means an earlier load failed, so the file is not tried or logged again.
    if (found != _faces.end()) return found->second.get();
    auto loaded = std::make_unique<Face>();
    // This reason stands when there is no library, because the && below then skips the read.
    std::string problem = "FreeType cannot start";
    if (_library && readWholeFile(fontPath, kMaxFontBytes, &loaded->bytes, &problem)) {
        const auto* bytes = reinterpret_cast<const FT_Byte*>(loaded->bytes.data());
        const auto length = static_cast<FT_Long>(loaded->bytes.size());
        if (FT_New_Memory_Face(static_cast<FT_Library>(_library), bytes, length, 0, &loaded->face) != 0) {
            loaded->face = nullptr;
            problem = "FreeType cannot read it";
        }
    }
    if (!loaded->face) {
        Log::write(LogLevel::Error, kLogTag, "cannot draw text in the font \"%s\": %s", fontPath.c_str(),
                   problem.c_str());
        loaded.reset();
    }
    return _faces.emplace(fontPath, std::move(loaded)).first->second.get();
}

bool GlyphRaster::rasterise(const std::string& fontPath, int pixelSize, char32_t codepoint, Image& image) {
    image = Image();
    Face* entry = face(fontPath);
    if (!entry) return false;
    FT_Face face = entry->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return true;  // nothing to draw for this one
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    image.left = face->glyph->bitmap_left;
    image.top = face->glyph->bitmap_top;
    // The offsets are already set here, so a space returns true with them but without pixels.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return true;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    // Every byte starts at 255 and the loop replaces only alpha: in a 5-wide image, pixel (2, 1)
    // has its alpha at (1 × 5 + 2) × 4 + 3 = 31.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by pitch, as FreeType may pad them beyond the width.
        const uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x)
            image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] = row[x];
    }
    return true;
}

}  // namespace engine

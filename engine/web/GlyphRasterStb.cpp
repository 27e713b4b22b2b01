// GlyphRaster on stb_truetype (the web build): unhinted coverage at the pixel size of the em,
// as the native build's FreeType raster draws it.
#include <stb_truetype.h>

#include "engine/base/Log.h"
#include "engine/render/GlyphRaster.h"
#include "engine/web/StbFont.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "text";

}  // namespace

// Completed in this source file, so the constructor and destructor are defaulted below it, where
// the map's owning pointers can destroy a Face.
struct GlyphRaster::Face {
    std::unique_ptr<StbFont> font;
};

GlyphRaster::GlyphRaster() = default;

GlyphRaster::~GlyphRaster() = default;

bool GlyphRaster::hasFont(const std::string& fontPath) { return face(fontPath) != nullptr; }

// Looks the path up in `_faces` and opens the font only on the first request. The map keeps
// ownership; callers get a borrowed pointer.
GlyphRaster::Face* GlyphRaster::face(const std::string& fontPath) {
    auto found = _faces.find(fontPath);
    if (found != _faces.end()) return found->second.get();
    auto loaded = std::make_unique<Face>();
    std::string problem;
    loaded->font = StbFont::open(fontPath, &problem);
    if (!loaded->font) {
        Log::write(LogLevel::Error, kLogTag, "cannot draw text in the font \"%s\": %s", fontPath.c_str(),
                   problem.c_str());
        // The null is stored too, so a font that failed is neither reopened nor logged again on
        // later calls.
        loaded.reset();
    }
    return _faces.emplace(fontPath, std::move(loaded)).first->second.get();
}

bool GlyphRaster::rasterise(const std::string& fontPath, int pixelSize, char32_t codepoint, Image& image) {
    // Cleared first, so a false return leaves no earlier glyph behind.
    image = Image();
    Face* entry = face(fontPath);
    if (!entry) return false;
    const stbtt_fontinfo& info = entry->font->info();
    // A codepoint the font lacks maps to glyph 0, its missing-glyph shape, and is still drawn.
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int width = 0, height = 0, left = 0, top = 0;
    unsigned char* coverage = stbtt_GetGlyphBitmap(&info, scale, scale, glyph, &width, &height, &left, &top);
    image.left = left;
    image.top = -top;  // stb counts down from the baseline to the image's top
    if (coverage == nullptr || width <= 0 || height <= 0) {
        stbtt_FreeBitmap(coverage, nullptr);
        return true;  // a blank glyph
    }
    image.width = width;
    image.height = height;
    // Starts as opaque white; the loop then overwrites each fourth byte with coverage. A 2x3 glyph
    // takes 24 bytes, and pixel 4 has its alpha at index 19.
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        image.rgba[i * 4 + 3] = coverage[i];
    stbtt_FreeBitmap(coverage, nullptr);
    return true;
}

}  // namespace engine

// GlyphRaster: glyph images rasterised with FreeType, for both renderers' text.
//
// A glyph comes out white with the coverage in alpha (RGBA rows top-down), so a vertex colour
// tints it, with its place relative to the pen and the baseline. Outlines are unhinted, which
// keeps the shapes in proportion with the linear metrics the engine lays text out with. Each
// font file is read once, whole, through the content readers (so a font under an installed
// ContentSource's root comes from the source, the APK's assets on a phone); one that cannot be
// read is logged once, with the reason, and answers null after.
// No SDL and no GL: the SDL glyph cache and the GL ES glyph atlas put the images where they
// draw from. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphRaster {
public:
    struct Image {
        int width = 0;  // 0 for a blank glyph (a space) or one FreeType cannot draw
        int height = 0;
        int left = 0;  // from the pen position to the image's left edge
        int top = 0;   // from the baseline up to the image's top edge
        std::vector<uint8_t> rgba;
    };

    GlyphRaster();
    ~GlyphRaster();
    GlyphRaster(const GlyphRaster&) = delete;
    GlyphRaster& operator=(const GlyphRaster&) = delete;

    // Whether the font at `fontPath` can be read (opened on first use).
    bool hasFont(const std::string& fontPath);
    // The glyph of `codepoint` at `pixelSize`; false when the font cannot be read.
    bool rasterise(const std::string& fontPath, int pixelSize, char32_t codepoint, Image& image);

private:
    struct Face;

    Face* face(const std::string& fontPath);

    [[maybe_unused]] void* _library = nullptr;                      // owned FT_Library
    std::unordered_map<std::string, std::unique_ptr<Face>> _faces;  // null: unreadable file
};

}  // namespace engine

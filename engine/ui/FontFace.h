// FontFace: one TrueType/OpenType face read with FreeType, measured in unscaled font units.
//
// Metrics are the face's design metrics scaled linearly to the requested size (no hinting), so
// a label measures the same headless and on the desktop, at any size, on any machine that has
// the same font file. Advances are cached per character. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class FontFace {
public:
    // Loads the face at `fullPath`; null when FreeType cannot read it.
    static std::unique_ptr<FontFace> load(const std::string& fullPath);
    // Opens FreeType now; a cache of faces calls this before it is itself constructed, so the
    // library outlives every face at exit.
    static void openLibrary();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return _path; }
    // Distance between two baselines at `size` points.
    float lineHeight(float size) const;
    // Height of the tallest glyphs above the baseline at `size` points.
    float ascender(float size) const;
    // Horizontal advance of `codepoint` at `size` points, kerning with `previous` (0: none).
    float advance(char32_t previous, char32_t codepoint, float size) const;

private:
    FontFace() = default;
    float toPoints(long fontUnits, float size) const;
    unsigned int glyphIndex(char32_t codepoint) const;

    std::string _path;
    std::string _bytes;  // the font file, read whole through the content readers (FreeType reads it in place)
    void* _face = nullptr;  // owned FT_Face (kept opaque so users need no FreeType headers)
    long _unitsPerEm = 1;
    mutable std::unordered_map<char32_t, long> _advances;  // font units
};

}  // namespace engine

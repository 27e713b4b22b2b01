// StbFont: one TrueType/OpenType font file held whole and opened with stb_truetype, for the web
// build's font metrics (FontFace) and glyph images (GlyphRaster), where FreeType has no
// WebAssembly build. Read through the content readers, so the file comes from wherever the
// engine's content comes from. Main thread only.
#pragma once

#include <memory>
#include <string>

struct stbtt_fontinfo;

namespace engine {

class StbFont {
public:
    // The font at `path`; null (and `*problem` says why) when it cannot be read.
    static std::unique_ptr<StbFont> open(const std::string& path, std::string* problem);
    ~StbFont();
    StbFont(const StbFont&) = delete;
    StbFont& operator=(const StbFont&) = delete;

    const stbtt_fontinfo& info() const { return *_info; }
    int unitsPerEm() const { return _unitsPerEm; }

private:
    StbFont() = default;

    std::string _bytes;  // stb_truetype reads the file in place for the font's life
    std::unique_ptr<stbtt_fontinfo> _info;
    int _unitsPerEm = 0;
};

}  // namespace engine

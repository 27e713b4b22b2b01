/*
 * Measures and draws captions from a table of glyphs pictured as text. glyphFor() is the single
 * way into the table, so fits() and draw() agree on which characters exist. fits() reports
 * problems that scaleFor() and draw() pass over silently, so it belongs before them. Measuring and
 * drawing both step by kAdvance, which keeps the computed width equal to the space the glyphs
 * occupy.
 */
#include "tools/baker/BitmapFont.h"

#include <algorithm>
#include <cctype>

#include "tools/baker/Canvas.h"

namespace baker {

namespace {

// Each row string must hold kGlyphWidth characters and each glyph kGlyphHeight rows, because
// draw() indexes them without checking lengths. The table needs no particular order, as it is
// searched from the start and the first match wins.
struct Glyph {
    char c;
    const char* rows[BitmapFont::kGlyphHeight];
};

// Rows from top to bottom; '#' is ink.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
};

// Blank pixels wanted on each side, so fits() adds it twice per direction. It is not multiplied by
// the scale, and scaleFor() leaves room through its percentages instead.
constexpr int kMargin = 2;

// The cast to unsigned char is required: std::toupper has undefined behaviour for negative values,
// which a plain char can hold for bytes above 127. The returned pointer refers to the static
// table, so it stays valid and nobody frees it.
const Glyph* glyphFor(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.c == upper) return &glyph;
    }
    return nullptr;
}

}  // namespace

// Every glyph takes five columns plus a gap, and the gap after the last one is taken off: two
// characters at scale 2 give (2 * 6 - 1) * 2 = 22 pixels. Without the early return an empty text
// would come out negative. The count is in bytes, one glyph per byte.
int BitmapFont::textWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    return (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

// Sets why only on failure, and stops at the first problem found. Characters are checked before
// the size, so an unknown one is reported even if the caption is also too long.
bool BitmapFont::fits(const std::string& text, int frameWidth, int frameHeight, std::string& why) {
    if (text.empty()) {
        why = "is empty";
        return false;
    }
    for (char c : text) {
        if (!glyphFor(c)) {
            why = std::string("the built-in font has no glyph for '") + c + "'";
            return false;
        }
    }
    // Scale 1 is the smallest that can be drawn, so a caption too big here fits at no scale.
    // "PLAY" needs 23 + 4 = 27 by 7 + 4 = 11 pixels, and a frame of exactly that size passes.
    if (textWidth(text, 1) + 2 * kMargin > frameWidth || textHeight(1) + 2 * kMargin > frameHeight) {
        why = "does not fit a " + std::to_string(frameWidth) + " x " + std::to_string(frameHeight) +
              " frame (needs " + std::to_string(textWidth(text, 1) + 2 * kMargin) + " x " +
              std::to_string(textHeight(1) + 2 * kMargin) + ")";
        return false;
    }
    return true;
}

// "PLAY" in a 200 x 100 frame: 170 / 23 gives 7 by width, 45 / 7 gives 6 by height, so the scale
// is 6. Both divisions round down, which keeps the caption within the limits.
int BitmapFont::scaleFor(const std::string& text, int frameWidth, int frameHeight) {
    const int byWidth = static_cast<int>(0.85 * frameWidth) / std::max(1, textWidth(text, 1));
    const int byHeight = static_cast<int>(0.45 * frameHeight) / textHeight(1);
    // In a frame that fits() only just accepts, both quotients can be 0; the lower bound then
    // keeps the caption visible, though it exceeds the percentages.
    return std::max(1, std::min(byWidth, byHeight));
}

void BitmapFont::draw(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = glyphFor(text[i]);
        // A character without a glyph is skipped but keeps its space, because left is computed
        // from the index and not from what was drawn.
        if (!glyph) continue;
        const int left = x + static_cast<int>(i) * kAdvance * scale;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (glyph->rows[row][col] != '#') continue;
                // Each inked cell becomes a square of scale x scale pixels, and neighbouring
                // squares touch without gaps or overlap.
                canvas.fillRect(left + col * scale, y + row * scale, scale, scale, colour);
            }
        }
    }
}

}  // namespace baker

// BitmapFont: the baker's tiny built-in 5 x 7 pixel font for captions on placeholder art.
//
// It knows the capital letters, digits, the blank and ! + - . , ? / : ' % & ( ) = (lower case
// is drawn as upper case). A caption is one line, drawn at a whole-number scale so every glyph
// stays crisp; it must fit inside the frame with a small margin.
#pragma once

#include <string>

#include "tools/baker/FrameEntry.h"

namespace baker {

class Canvas;

class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = kGlyphWidth + 1;

    // True when every character has a glyph and the caption fits a frame of this size at
    // scale 1; otherwise `why` says what is wrong.
    static bool fits(const std::string& text, int frameWidth, int frameHeight, std::string& why);
    // The largest scale at which the caption takes at most 85 % of the width and 45 % of the
    // height (at least 1).
    static int scaleFor(const std::string& text, int frameWidth, int frameHeight);
    // Pixel size of the caption at `scale`.
    static int textWidth(const std::string& text, int scale);
    static int textHeight(int scale) { return kGlyphHeight * scale; }
    // Draws the caption with its top-left corner at (x, y) (y grows downwards).
    static void draw(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour);
};

}  // namespace baker

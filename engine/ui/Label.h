// Label: a TrueType text, laid out with the font's real metrics.
//
// Rules:
// - Size: without dimensions the content size is (widest line, lines × line height); with
//   dimensions (w, 0) the text wraps at spaces within w (a longer word is split) and the size
//   is (w, lines × line height); with (w, h) the size is (w, h) and the text is aligned inside.
//   An outline widens each axis that the dimensions leave free by 2 × its width.
// - "\n" starts a new line. Text is UTF-8.
// - Colour drawn = text colour × node colour; alpha = text alpha × displayed opacity.
// - A font file that cannot be found or read leaves the label empty (size zero, nothing drawn)
//   and logs one error line naming the file; later `setString` calls keep it empty.
// - Anchor (0.5, 0.5) by default.
// - Draws one Text command per line (preceded by its shadow and outline copies).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class FontFace;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // Outline of `width` points in `color` around every glyph.
    void enableOutline(const Color4B& color, int width = 1);
    // A copy of the text in `color`, moved by `offset`, drawn below it.
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    // Removes the outline and the shadow.
    void disableEffects();
    int getOutlineSize() const { return _outlineWidth; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadowEnabled; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setAlignment(TextHAlignment h) { setAlignment(h, _vAlignment); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _vAlignment); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlignment, v); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    float getFontSize() const { return _fontSize; }
    void setFontSize(float size);
    // The font file as given and as found ("" when missing).
    const std::string& getFontFile() const { return _fontFile; }
    const std::string& getFontPath() const { return _fontPath; }
    float getLineHeight() const;
    int getStringNumLines() const { return static_cast<int>(_lines.size()); }
    // The laid-out lines, after wrapping.
    const std::vector<std::string>& getLines() const { return _lines; }
    // Width of `text` as one line in this label's font and size.
    float measureLine(const std::string& text) const;

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

private:
    Label() = default;
    // Recomputes the lines and the content size.
    void layout();
    std::vector<std::string> wrap(const std::string& paragraph, float width) const;
    void appendLines(DrawList& list, const AffineTransform& transform, const Vec2& shift,
                     const Color4B& color) const;

    std::string _text;
    std::string _fontFile;
    std::string _fontPath;
    FontFace* _face = nullptr;  // non-owning: the font cache keeps every face for the process
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor{255, 255, 255, 255};
    int _outlineWidth = 0;
    Color4B _outlineColor{0, 0, 0, 255};
    bool _shadowEnabled = false;
    Color4B _shadowColor{0, 0, 0, 255};
    Size _shadowOffset;
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;
};

}  // namespace engine

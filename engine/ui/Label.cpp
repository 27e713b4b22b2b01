/*
 * Breaks text into lines, measures them and emits text commands for them. `layout` fills `_lines`
 * and `_lineWidths`, two lists that share their indexes, and sets the content size; `draw` reads
 * those results and measures nothing again. So a setter that changes text, font size, box or
 * outline must call `layout`, while alignment, shadow and colours take effect at the next draw. A
 * null `_face` means no usable font, and the label then stays empty.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/FontCache.h"

namespace engine {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Empty parts are kept: "a  b" with two spaces gives "a", "" and "b", from which `wrap` rebuilds
// both spaces. Empty text gives one empty part.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* l = new Label();
    return finishCreate(l, l->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(kCentre);
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    // Zero means the axis is free and follows the text, so negative sizes are treated as free.
    _dimensions = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _fontPath = FileUtils::shared().fullPathForFilename(fontFile);
    _face = _fontPath.empty() ? nullptr : FontCache::shared().face(_fontPath);
    // A missing font does not fail the creation: the label exists with size zero. The path is
    // cleared as well, so a file that was found but could not be read also reports "".
    if (!_face) {
        Log::error("Label: cannot load the font file \"%s\"", fontFile.c_str());
        _fontPath.clear();
    }
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    layout();
}

void Label::enableOutline(const Color4B& color, int width) {
    _outlineColor = color;
    _outlineWidth = std::max(0, width);
    // The outline is part of the size on free axes, so the box must be recomputed.
    layout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int /*blurRadius*/) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
}

void Label::disableEffects() {
    _shadowEnabled = false;
    _outlineWidth = 0;
    layout();
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlignment = h;
    _vAlignment = v;
}

void Label::setFontSize(float size) {
    _fontSize = size;
    layout();
}

float Label::getLineHeight() const { return _face ? _face->lineHeight(_fontSize) : 0.0f; }

float Label::measureLine(const std::string& text) const {
    if (!_face) return 0.0f;
    float width = 0.0f;
    // Zero means no previous character, so the first one gets no kerning.
    char32_t previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        width += _face->advance(previous, cp, _fontSize);
        previous = cp;
    }
    return width;
}

// Fills each line with as many words as fit. If every character were 10 wide and the box 50, "ab
// cdefghij" would give "ab", "cdefg" and "hij", and a following word could still join "hij".
std::vector<std::string> Label::wrap(const std::string& paragraph, float width) const {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : splitOn(paragraph, ' ')) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // The first word of a line is accepted even if too wide; the loop below cuts it.
        if (line.empty() || measureLine(candidate) <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
        // A word wider than the box is cut at the last character that still fits (at least one).
        while (measureLine(line) > width) {
            std::size_t cut = 0;
            for (std::size_t next = 0; next < line.size();) {
                // Steps over whole UTF-8 sequences, so a cut never lands inside a character.
                std::size_t after = next + utf8SequenceLength(static_cast<unsigned char>(line[next]));
                if (cut > 0 && measureLine(line.substr(0, after)) > width) break;
                cut = next = after;
            }
            // Reached when a single character is wider than the box: it stays as the line. Cutting
            // it off would leave an empty rest that could end up as an extra line.
            if (cut >= line.size()) break;
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    lines.push_back(line);
    return lines;
}

void Label::layout() {
    _lines.clear();
    _lineWidths.clear();
    if (!_face) {
        setContentSize(Size());
        return;
    }
    // Without this test empty text would count as one empty line and take up a line's height.
    if (!_text.empty()) {
        for (const std::string& paragraph : splitOn(_text, '\n')) {
            if (_dimensions.width > 0) {
                for (std::string& line : wrap(paragraph, _dimensions.width))
                    _lines.push_back(std::move(line));
            } else {
                _lines.push_back(paragraph);
            }
        }
    }
    float widest = 0.0f;
    for (const std::string& line : _lines) {
        _lineWidths.push_back(measureLine(line));
        widest = std::max(widest, _lineWidths.back());
    }
    // The outline sticks out on both sides. Two lines of height 20, the wider one 90, with outline
    // 3 give 96 × 46; with a set width of 120 they give 120 × 46.
    float pad = 2.0f * static_cast<float>(_outlineWidth);
    float textHeight = static_cast<float>(_lines.size()) * getLineHeight();
    float width = _dimensions.width > 0 ? _dimensions.width : (_lines.empty() ? 0.0f : widest + pad);
    float height = _dimensions.height > 0 ? _dimensions.height : (_lines.empty() ? 0.0f : textHeight + pad);
    setContentSize(Size(width, height));
}

void Label::appendLines(DrawList& list, const AffineTransform& transform, const Vec2& shift,
                        const Color4B& color) const {
    const Size& box = getContentSize();
    float lineHeight = getLineHeight();
    // The inset matches the padding `layout` added, so it applies to free axes alone.
    float padX = _dimensions.width > 0 ? 0.0f : static_cast<float>(_outlineWidth);
    float padY = _dimensions.height > 0 ? 0.0f : static_cast<float>(_outlineWidth);
    float textHeight = static_cast<float>(_lines.size()) * lineHeight;
    // y grows upwards and `top` is the upper edge of the first line. In a set height of 100 with
    // two lines of 20, it is 100, 70 or 40 for top, centre or bottom, which puts the lines at 80
    // and 60, 50 and 30, or 20 and 0.
    float top = _vAlignment == TextVAlignment::TOP      ? box.height - padY
                : _vAlignment == TextVAlignment::CENTER ? (box.height + textHeight) * 0.5f
                                                        : textHeight + padY;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        float w = _lineWidths[i];
        float x = _hAlignment == TextHAlignment::LEFT     ? padX
                  : _hAlignment == TextHAlignment::CENTER ? (box.width - w) * 0.5f
                                                          : box.width - w - padX;
        DrawCommand command;
        command.kind = DrawCommand::Kind::Text;
        command.transform = transform;
        command.rect =
            Rect(x + shift.x, top - static_cast<float>(i + 1) * lineHeight + shift.y, w, lineHeight);
        command.color = color;
        command.text = _lines[i];
        command.fontFile = _fontPath;
        command.fontSize = _fontSize;
        command.globalZOrder = getGlobalZOrder();
        list.add(std::move(command));
    }
}

// Shadow, outline and text are added in that order, so that the text comes last. With both effects
// on, each line makes ten commands: one shadow, eight outline copies and the text.
void Label::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    if (!_face || _lines.empty()) return;
    // The product is computed as `int`, so it cannot overflow a byte: 128 at opacity 128 gives 64.
    auto scaleAlpha = [opacity](uint8_t alpha) { return static_cast<uint8_t>(alpha * opacity / 255); };
    if (_shadowEnabled) {
        Color4B shadow = _shadowColor;
        shadow.a = scaleAlpha(shadow.a);
        appendLines(list, transform, Vec2(_shadowOffset.width, _shadowOffset.height), shadow);
    }
    if (_outlineWidth > 0) {
        // Eight copies around the glyphs stand in for a stroked outline.
        Color4B outline = _outlineColor;
        outline.a = scaleAlpha(outline.a);
        auto w = static_cast<float>(_outlineWidth);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0) appendLines(list, transform, Vec2(dx * w, dy * w), outline);
            }
        }
    }
    const Color3B& tint = getColor();
    // The node colour tints the text alone; shadow and outline keep their own colours. A channel
    // of 200 under a tint of 128 becomes 100.
    Color4B text{static_cast<uint8_t>(_textColor.r * tint.r / 255),
                 static_cast<uint8_t>(_textColor.g * tint.g / 255),
                 static_cast<uint8_t>(_textColor.b * tint.b / 255), scaleAlpha(_textColor.a)};
    appendLines(list, transform, Vec2(), text);
}

}  // namespace engine

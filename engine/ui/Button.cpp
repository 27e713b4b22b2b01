/*
 * Keeps up to three sprites and an optional title label, and picks the sprite to show each time it
 * draws. The sprites are held outside the child list, so colour, draw order and opacity have to be
 * passed to them by hand, while the title is an ordinary child. Font, size and colour of the title
 * are stored in the button as well, so they can be set before the label exists and survive its
 * replacement.
 */
#include "engine/ui/Button.h"

#include "engine/base/Factory.h"
#include "engine/ui/WidgetTextures.h"

namespace engine::ui {
namespace {

constexpr const char* kOwner = "Button";

}  // namespace

Button* Button::create() {
    auto* b = new Button();
    return finishCreate(b, b->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* b = new Button();
    bool ok = b->init();
    if (ok) b->loadTextures(normal, pressed, disabled, type);
    return finishCreate(b, ok);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // A blank sprite, so that `getCurrentImage` has a fallback before any texture is loaded.
    _normal = Sprite::create();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    _normal = loadWidgetSprite(name, type, kOwner);
    // A new image starts with the button's present colour, since `setColor` reaches just the
    // images loaded at that time.
    _normal->setColor(getColor());
    setContentSize(_normal->getContentSize());
    // The content size has just changed, so the title must be centred again.
    updateTitle();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    _pressed = name.empty() ? nullptr : loadWidgetSprite(name, type, kOwner);
    if (_pressed) _pressed->setColor(getColor());
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    _disabled = name.empty() ? nullptr : loadWidgetSprite(name, type, kOwner);
    if (_disabled) _disabled->setColor(getColor());
}

// Disabled wins over pressed. Without a disabled image the test falls through, so a disabled
// button can still show the pressed image while highlighted.
Sprite* Button::getCurrentImage() const {
    if (!isEnabled() && _disabled) return _disabled;
    if (isHighlighted() && _pressed) return _pressed;
    return _normal;
}

void Button::setTitleText(const std::string& text) {
    if (!_title) {
        _title = Label::createWithTTF(text, _titleFont, _titleFontSize);
        _title->setColor(_titleColor);
        addChild(_title);
    } else {
        _title->setString(text);
    }
    updateTitle();
}

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

// The font of an existing label cannot be changed, so the label is replaced. The text is copied
// out before the removal, and `_title` is nulled so that `setTitleText` takes its creating branch,
// which applies the stored size and colour.
void Button::setTitleFontName(const std::string& fontFile) {
    _titleFont = fontFile;
    if (_title) {
        std::string text = _title->getString();
        removeChild(_title);
        _title = nullptr;
        setTitleText(text);
    }
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    if (_title) _title->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_title) _title->setColor(color);
}

// The label's anchor is its middle, so half the content size centres it: a 200 × 80 button puts it
// at (100, 40). A new font size therefore needs no repositioning.
void Button::updateTitle() {
    if (_title) _title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Button::setColor(const Color3B& color) {
    Widget::setColor(color);
    for (Sprite* image : {_normal.get(), _pressed.get(), _disabled.get()}) {
        if (image) image->setColor(color);
    }
}

void Button::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    // The images are not children: the one shown draws into this button's box.
    Sprite* image = getCurrentImage();
    if (!image) return;
    image->setGlobalZOrder(getGlobalZOrder());
    image->draw(list, transform, opacity);
}

}  // namespace engine::ui

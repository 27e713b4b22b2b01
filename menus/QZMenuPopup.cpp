/*
 * Assembles the menus' popups from a framed panel, a screen-wide dimmer, a heading, body text and
 * buttons. open() attaches the panel to the caller's node and returns it; the caller then adds
 * text and buttons, placed in the panel's own coordinates, and hands the buttons to addMenu().
 * openCongrats() runs that whole sequence for the hearts popup. No state is kept here: the caller
 * closes a popup by removing the child with the tag it passed in, and does its own blocking of the
 * menu underneath.
 */
#include "menus/QZMenuPopup.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"

const engine::Color4B QZMenuPopup::kBodyColour{255, 210, 160, 255};

namespace {

constexpr const char* kCongratsTitle = "GET HEARTS!";
constexpr const char* kCongratsIcon = "GetHeartIcon.png";

}  // namespace

engine::Sprite* QZMenuPopup::open(engine::Node* parent, int tag, const std::string& title) {
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    engine::Sprite* popup = engine::Sprite::createWithSpriteFrameName(kFrame);
    popup->setAnchorPoint({0.5f, 0.5f});
    popup->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    parent->addChild(popup, kPopupZOrder, tag);
    engine::Size size = popup->getContentSize();

    // As a child of the panel, the dimmer disappears along with it. The z order of -1 draws it
    // behind the panel, and since the panel is centred on the visible area, centring the dimmer on
    // the panel covers the screen.
    engine::ui::Scale9Sprite* dimmer = engine::ui::Scale9Sprite::createWithSpriteFrameName(kDimmer);
    dimmer->setContentSize(visible);
    dimmer->setPosition(size.width / 2, size.height / 2);
    popup->addChild(dimmer, -1);

    engine::Label* heading = engine::Label::createWithTTF(title, kTitleFont, kTitleSize);
    heading->setTextColor({255, 255, 255, 255});
    heading->setPosition(size.width / 2, size.height - kTitleDrop);
    popup->addChild(heading);
    return popup;
}

// Returns the first label among the children. That is the heading because open() adds it before
// any body text; a label placed ahead of it would be taken for the title.
engine::Label* QZMenuPopup::titleOf(engine::Node* popup) {
    for (engine::Node* child : popup->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    return nullptr;
}

// Wraps to a share of the panel's width and grows in height as needed. The position is left to the
// caller.
engine::Label* QZMenuPopup::addBody(engine::Node* popup, const std::string& text, float size) {
    engine::Label* body = engine::Label::createWithTTF(
        text, kBodyFont, size, engine::Size(kBodyWidthShare * popup->getContentSize().width, 0),
        engine::TextHAlignment::CENTER);
    body->setTextColor(kBodyColour);
    popup->addChild(body);
    return body;
}

engine::Label* QZMenuPopup::addTopBody(engine::Node* popup, const std::string& text) {
    engine::Label* body = addBody(popup, text, kBodySize);
    // Anchored at its top left corner, so longer text grows downwards from a fixed top edge. Code
    // that places something below must subtract the full height, not half.
    body->setAnchorPoint({0.0f, 1.0f});
    const engine::Size size = popup->getContentSize();
    body->setPosition(kBodyLeft * size.width, kBodyTop * size.height);
    return body;
}

engine::Sprite* QZMenuPopup::openCongrats(engine::Node* parent, int tag, const std::string& body,
                                          std::function<void()> onOk) {
    engine::Sprite* popup = open(parent, tag, kCongratsTitle);
    const engine::Size size = popup->getContentSize();
    addTopBody(popup, body);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kCongratsIcon);
    icon->setPosition(size.width / 2, size.height / 2);
    popup->addChild(icon);
    engine::MenuItemSprite* ok = button("OK", std::move(onOk));
    // Puts OK directly under the icon, edge to edge: with the icon centred at 200 and 80 high and
    // a button 60 high, the centre is 200 - 40 - 30 = 130.
    ok->setPosition(0.5f * size.width, icon->getPositionY() - icon->getContentSize().height / 2 -
                                           ok->getContentSize().height / 2);
    addMenu(popup, {ok});
    return popup;
}

// The callback is called without a test for emptiness, so pass a real one. The item belongs to no
// menu yet and needs addMenu() to receive taps.
engine::MenuItemSprite* QZMenuPopup::button(const std::string& text, std::function<void()> onTap) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kButtonFrame),
                                       engine::Sprite::createWithSpriteFrameName(kButtonFrame),
                                       [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
    engine::Label* label = engine::Label::createWithTTF(text, kTitleFont, kButtonLabelSize);
    label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(label);
    return item;
}

void QZMenuPopup::addMenu(engine::Node* popup, std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* menu = engine::Menu::create(items);
    // Keeps the menu's origin on the panel's, so item positions computed from the panel's size
    // hold.
    menu->setPosition(0, 0);
    popup->addChild(menu, kMenuZOrder);
}

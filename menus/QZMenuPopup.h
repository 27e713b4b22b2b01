// QZMenuPopup: the frame the menus' popups share, and their labelled buttons.
//
// A popup is the sprite "QZPausePopup.png" at the visible centre (anchor 0.5, 0.5) carrying
// its tag, with the nine-slice "QZSemiTrnsBg.png" behind it (z −1) sized to the whole visible
// area to dim what lies under it, and a white title 44 points below its top. Its buttons are
// "QZCommonBtn.png" items with a centred label, gathered in one menu at z 150 at (0, 0).
// Builders only: the scenes keep the flags and find a popup again by its tag. Main thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"

class QZMenuPopup {
public:
    static constexpr const char* kFrame = "QZPausePopup.png";
    static constexpr const char* kDimmer = "QZSemiTrnsBg.png";
    static constexpr const char* kButtonFrame = "QZCommonBtn.png";
    static constexpr const char* kTitleFont = "fonts/BebasNeue.otf";
    static constexpr const char* kBodyFont = "fonts/VAGRoundedLT-Bold.ttf";
    static constexpr float kTitleSize = 50.0f;
    static constexpr float kTitleDrop = 44.0f;  // points from the popup's top to the title
    static constexpr float kButtonLabelSize = 40.0f;
    static constexpr float kBodyWidthShare = 0.7f;  // of the popup's width
    static constexpr float kBodySize = 30.0f;
    static constexpr float kBodyLeft = 0.15f;  // of the popup's width: a body's left edge
    static constexpr float kBodyTop = 0.8f;    // of the popup's height: a body's top
    static constexpr int kPopupZOrder = 20;
    static constexpr int kMenuZOrder = 150;
    // Light enough to read at 4.5 to 1 or more on the popup's violet.
    static const engine::Color4B kBodyColour;  // (255, 210, 160)

    // The frame, its dimmer and its title, added to `parent` under `tag`.
    static engine::Sprite* open(engine::Node* parent, int tag, const std::string& title);
    // The popup's title label (the first label child).
    static engine::Label* titleOf(engine::Node* popup);
    // A body text in the body font, wrapped to 0.7 of the popup's width, centred.
    static engine::Label* addBody(engine::Node* popup, const std::string& text, float size);
    // The same at `kBodySize`, its top left corner at (`kBodyLeft`, `kBodyTop`) of the popup.
    static engine::Label* addTopBody(engine::Node* popup, const std::string& text);
    // The free-hearts congratulations: "GET HEARTS!", `body`, the heart icon at the centre and
    // "OK" under it calling `onOk`.
    static engine::Sprite* openCongrats(engine::Node* parent, int tag, const std::string& body,
                                        std::function<void()> onOk);
    // A "QZCommonBtn.png" item with `text` centred on it.
    static engine::MenuItemSprite* button(const std::string& text, std::function<void()> onTap);
    // One menu at z 150, (0, 0), holding `items`.
    static void addMenu(engine::Node* popup, std::initializer_list<engine::MenuItem*> items);
};

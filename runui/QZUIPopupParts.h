// Parts shared by QZUIManager's popups (revive, not enough hearts, game over, pause): their
// frames, sizes, colours and the tutorial's z-orders, the label and menu builders, the tap
// sound and the raise above the tutorial's overlay. Internal to runui/; main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"

namespace runui {

// The backdrop every popup hangs under, and the z-order of a popup's menu on its panel.
inline constexpr const char* kBackdropFrame = "QZSemiTrnsBg.png";
inline constexpr int kBackdropZOrder = 100;
inline constexpr int kPopupMenuZOrder = 150;

// Texts: captions, values and button captions.
inline constexpr engine::Color4B kPopupValueOutline{154, 62, 29, 200};
inline constexpr int kPopupOutlineWidth = 2;
inline constexpr float kCaptionSize = 30.0f;
inline constexpr float kPopupValueSize = 35.0f;
inline constexpr float kButtonTextSize = 40.0f;
inline constexpr engine::Color4B kHighScoreColour{253, 222, 46, 255};
inline constexpr engine::Color4B kTotalHeartsColour{0, 207, 254, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kTitleColour{244, 244, 244, 255};
// Body texts on a popup's panel (captions and hints that are not values): light enough to
// read at a contrast of 4.5 to 1 or more on the panel's violet. "OR" between two buttons too.
inline constexpr engine::Color4B kPopupBodyColour{255, 210, 160, 255};
inline constexpr engine::Color4B kOrColour{255, 196, 140, 255};
inline constexpr const char* kPopupBodyFont = "fonts/VAGRoundedLT-Bold.ttf";

// Header panels and the panel under them.
inline constexpr const char* kLeftPanelFrame = "QZTopContentsColmLeft.png";
inline constexpr const char* kRightPanelFrame = "QZTopContentsColmRight.png";
inline constexpr float kHeaderPanelY = 0.83f;      // of the backdrop's height
inline constexpr float kRightPanelEndX = 0.99f;    // of the backdrop's width
inline constexpr float kTotalCaptionWidth = 0.5f;  // of the panel's width
inline constexpr float kTotalValueWidth = 0.45f;   // of the panel's width
inline constexpr const char* kPanelFrame = "QZPausePopup.png";

// Images of buttons and icons more than one popup shows.
inline constexpr const char* kHeartIconFrame = "HeartIcon.png";
inline constexpr const char* kButtonFrame = "QZCommonBtn.png";
inline constexpr const char* kHomeIconFrame = "QZHomeIcon.png";
inline constexpr float kPulseHalf = 0.5f;  // seconds each way of a pulsing button

// While the tutorial runs, its overlay covers the run scene; the popups' nodes then draw by
// these global z-orders, above it: the backdrop, its panels, their texts and buttons, and the
// buttons' icons and captions.
inline constexpr float kTutorialBackdropZ = 20.0f;
inline constexpr float kTutorialPanelZ = 21.0f;
inline constexpr float kTutorialTextZ = 22.0f;
inline constexpr float kTutorialIconZ = 23.0f;

// A label in the run's font and `colour`, without outline.
engine::Label* popupLabel(const char* text, float size, engine::Color4B colour);
// A sprite of the sheet frame `name`.
engine::Sprite* frame(const char* name);
// A menu item showing `image` normal and pressed, with the press effect.
engine::MenuItemSprite* twoImageItem(const char* image, engine::MenuItemSprite::Callback callback);
// One menu of `items` on `panel`, at its origin.
void addMenu(engine::Node* panel, const std::vector<engine::MenuItem*>& items);
// The button tap sound.
void tapSound();
// Raises `node` (or `nodes`) to the global z-order `z` while the live run's tutorial is
// active; does nothing otherwise or for a null node.
void raiseForTutorial(engine::Node* node, float z);
void raiseForTutorial(float z, std::initializer_list<engine::Node*> nodes);
// The same for a menu item and its images.
void raiseItemForTutorial(engine::MenuItemSprite* item, float z);
// The stored "Run_Number" as analytics text.
std::string runNumber();

}  // namespace runui

/*
 * Builds the small pieces the popups share: labels, sprites, menus and two-image buttons come from
 * the engine's factories, and the raise functions lift finished nodes above the tutorial's
 * overlay. The overloads for a list and for a menu item both end in the single-node one, which
 * holds the checks for null and for an active tutorial.
 */
#include "runui/QZUIPopupParts.h"

#include "app/QZSettingsCatalogue.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Menu.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUILayout.h"

namespace runui {

engine::Label* popupLabel(const char* text, float size, engine::Color4B colour) {
    engine::Label* label = engine::Label::createWithTTF(text, kHudFont, size);
    label->setTextColor(colour);
    return label;
}

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

void addMenu(engine::Node* panel, const std::vector<engine::MenuItem*>& items) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(engine::Vec2(0, 0));
    panel->addChild(menu, kPopupMenuZOrder);
}

void tapSound() { engine::RefPtr<QZSoundManager>(QZSoundManager::create())->ButtonTapSound(); }

void raiseForTutorial(engine::Node* node, float z) {
    if (node && QZTutorailManager::isActiveInLiveRun()) node->setGlobalZOrder(z);
}

void raiseForTutorial(float z, std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) raiseForTutorial(node, z);
}

void raiseItemForTutorial(engine::MenuItemSprite* item, float z) {
    raiseForTutorial(item, z);
    // The images are nodes with a global z-order of their own, so each is raised too; a null image
    // is skipped.
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
        raiseForTutorial(image, z);
}

std::string runNumber() { return std::to_string(settings::Run_Number.get()); }

engine::MenuItemSprite* twoImageItem(const char* image, engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(frame(image), frame(image), nullptr, callback);
    // Both sprites show the same frame, so the press effect is what tells a pressed button from an
    // idle one.
    item->setPressEffectEnabled(true);
    return item;
}

}  // namespace runui

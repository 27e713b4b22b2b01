/*
 * Builds the state images of a sprite item from names or sprite frames. The create overloads lead
 * to initWithNormalImage, which turns each name into a node and passes the three to
 * initWithNormalSprite; the frame setters replace one image later through the base class.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Factory.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// A null result is a valid input for MenuItemSprite: that state then has no image of its own and
// the normal one is shown.
Node* imageFor(const std::string& name) { return name.empty() ? nullptr : Sprite::create(name); }

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* m = new MenuItemImage();
    return finishCreate(m, m->initWithNormalImage(normal, selected, disabled, std::move(callback)));
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback) {
    return initWithNormalSprite(imageFor(normal), imageFor(selected), imageFor(disabled),
                                std::move(callback));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // Going through setNormalImage also resizes the item to the new sprite, which the selected and
    // disabled setters do not do.
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine

#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <vector>

#include "engine/base/Factory.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* m = new MenuItemSprite();
    return finishCreate(m, m->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // The new image takes the old one's place in the drawing order (or, for a state that had
    // none, goes just above the item's other images, or beneath all its children): whatever
    // the item drew over its image, such as a label, stays over it.
    Node* place = slot ? slot : topmostImage();
    const std::vector<Node*>& children = getChildren();
    auto placeAt = std::find(children.begin(), children.end(), place);
    std::vector<Node*> above(placeAt == children.end() ? children.begin() : placeAt + 1, children.end());
    int z = place ? place->getLocalZOrder() : (image ? image->getLocalZOrder() : 0);
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image, z);
        // Re-stacking in the old order puts each of them back above the new image.
        for (Node* child : above)
            if (child != image && child->getParent() == this) reorderChild(child, child->getLocalZOrder());
    }
    updateImagesVisibility();
}

Node* MenuItemSprite::topmostImage() const {
    Node* top = nullptr;
    for (Node* child : getChildren())
        if (child == _normal || child == _selectedImage || child == _disabled) top = child;
    return top;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image); }

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normal;
    if (!isEnabled() && _disabled)
        shown = _disabled;
    else if (isEnabled() && isSelected() && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine

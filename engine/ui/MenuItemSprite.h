// MenuItemSprite: a menu item showing a normal, selected or disabled image node.
//
// The images become children of the item at its origin; the one matching the state is
// visible (selected falls back to normal, disabled to normal). A replaced image's successor
// takes its place in the drawing order, so children the item draws over its images (a
// caption) stay above them. The content size is the normal image's size. Images are usually
// Sprites but any node works.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    // The image child drawn last, or null when the item has none.
    Node* topmostImage() const;
    void updateImagesVisibility();

    Node* _normal = nullptr;         // non-owning: children of this item
    Node* _selectedImage = nullptr;  // non-owning
    Node* _disabled = nullptr;       // non-owning
};

}  // namespace engine

// MenuItemLabel: a menu item made of one label (or any node) as its child; its content size
// is the label's. Disabled, it shows the label in the disabled colour.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool initWithLabel(Node* label, Callback callback);

    Node* getLabel() const { return _label; }
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    void setEnabled(bool enabled) override;

private:
    MenuItemLabel() = default;

    Node* _label = nullptr;  // non-owning: a child of this item
    Color3B _enabledColor;
    Color3B _disabledColor{126, 126, 126};
};

}  // namespace engine

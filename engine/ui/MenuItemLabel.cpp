/*
 * Wraps a label node as a tappable item and swaps its colour when the enabled state changes.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/base/Factory.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* m = new MenuItemLabel();
    return finishCreate(m, m->initWithLabel(label, std::move(callback)));
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    // Refusing a null label here lets setEnabled use _label without a check.
    if (!initWithCallback(std::move(callback)) || !label) return false;
    _label = label;
    _enabledColor = label->getColor();
    label->setAnchorPoint(Vec2());
    label->setPosition(Vec2());
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must stop here, or the second call would save the disabled colour as the
    // enabled one.
    if (enabled == isEnabled()) return;
    if (!enabled) _enabledColor = _label->getColor();
    _label->setColor(enabled ? _enabledColor : _disabledColor);
    MenuItem::setEnabled(enabled);
}

}  // namespace engine

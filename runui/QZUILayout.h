// Layout helpers shared by the run interface's source files (the HUD, the popups and the
// notices). Internal to runui/.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace runui {

inline constexpr const char* kHudFont = "fonts/BebasNeue.otf";

// Panels that drop in (the HUD's and the popups') start here, above the screen.
inline constexpr float kAboveScreenY = 1500.0f;

// A label in the run's font with its colour and outline.
inline engine::Label* hudLabel(const char* text, float size, engine::Color4B colour, engine::Color4B outline,
                               int outlineWidth) {
    engine::Label* label = engine::Label::createWithTTF(text, kHudFont, size);
    label->setTextColor(colour);
    label->enableOutline(outline, outlineWidth);
    return label;
}

// A point at fractions of `node`'s content size.
inline engine::Vec2 inside(const engine::Node* node, engine::Vec2 fraction) {
    engine::Size size = node->getContentSize();
    return engine::Vec2(fraction.x * size.width, fraction.y * size.height);
}

}  // namespace runui

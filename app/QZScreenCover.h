// QZScreenCover: a scene's backdrop over the whole screen, whatever its shape.
//
// The visible rect (the director's visible origin and size) is the screen in design points;
// on a phone taller or a tablet wider than the design it reaches past the design area, and a
// backdrop laid at (0, 0) would leave bars there.
#pragma once

#include <algorithm>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Scale9Sprite.h"

namespace QZScreenCover {

// `node` from the visible rect's lower-left corner, scaled on each axis to its size: for a sky,
// a gradient or a nine-slice panel, which stretch without showing it.
inline void stretchOver(engine::Node* node) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size content = node->getContentSize();
    node->setAnchorPoint({0.0f, 0.0f});
    node->setPosition(origin);
    if (content.width > 0.0f && content.height > 0.0f) {
        node->setScaleX(visible.width / content.width);
        node->setScaleY(visible.height / content.height);
    }
}

// `node` centred on the visible rect at the one scale that covers it (a picture keeps its
// proportions; what overflows the screen is cut off).
inline void coverUniformly(engine::Node* node) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size content = node->getContentSize();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    if (content.width > 0.0f && content.height > 0.0f)
        node->setScale(std::max(visible.width / content.width, visible.height / content.height));
}

// A full-screen nine-slice `backdrop` at (0, 0), sized to the visible rect's top right corner,
// whose children are laid out in screen points and so cannot move: strips of its own frame,
// its children, cover the visible rect's part left of x = 0 and below y = 0, where there is one.
inline void extendLeftAndDown(engine::ui::Scale9Sprite* backdrop, const std::string& frame) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    auto strip = [&](engine::Vec2 at, engine::Size size) {
        engine::ui::Scale9Sprite* part = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame);
        part->setContentSize(size);
        part->setAnchorPoint({0.0f, 0.0f});
        part->setPosition(at);
        backdrop->addChild(part, -1);
    };
    if (origin.y < 0.0f) strip(origin, engine::Size(visible.width, -origin.y));
    if (origin.x < 0.0f)
        strip(engine::Vec2(origin.x, 0.0f), engine::Size(-origin.x, visible.height + origin.y));
}

}  // namespace QZScreenCover

// Scale9Sprite: a nine-slice sprite that keeps its corners when its content size changes.
//
// Rules:
// - Created from an image file or a frame like a Sprite (a missing one: empty, one log line);
//   its content size starts as the frame's size, and `setContentSize` stretches the centre
//   and the edges while the corners keep their size (corners shrink only when the size is
//   smaller than both corners together).
// - Cap insets: the centre rect in the frame's pixels, measured from the frame's top-left
//   corner as atlas pixels are. A zero rect means the middle third on both axes.
// - Draws up to nine Quad commands, from an upright or a rotated atlas frame alike.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& fileName);
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    // The centre rect actually used (the middle third when no insets are set).
    Rect effectiveCapInsets() const;

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

private:
    Scale9Sprite() = default;

    Rect _capInsets;
};

}  // namespace engine::ui

// Sprite: a textured rectangle, from an image file, a sprite frame or a texture.
//
// Rules:
// - `create(fileName)` loads the image through the texture cache; a name that no image file
//   answers is looked up in the sprite-frame cache; when neither answers the sprite is empty
//   (size zero, draws nothing) and one error line naming the file is logged.
// - The content size is the frame's original (untrimmed) size; `setSpriteFrame` replaces the
//   frame and the content size, `setTextureRect` shows a rect of the current texture.
// - Anchor (0.5, 0.5) by default. Flipping mirrors the drawing about the content centre; it
//   changes neither the content size nor the bounding box.
// - Draws one Quad command: the trimmed rect inside the content box, tinted with the colour
//   and the displayed opacity.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/content/SpriteFrame.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (no texture, size zero).
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The whole texture, or `rect` of it (in texture pixels).
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    // The same as `create(fileName)`; false only never (a missing file leaves it empty).
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Shows `frame` and takes its original size as the content size (null empties the sprite).
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame of that name from the cache; a missing name logs and leaves the sprite as is.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    // Shows the whole image file (through the texture cache); a missing file logs and leaves it.
    void setTexture(const std::string& fileName);
    Texture2D* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    // Shows `rect` of the current texture, untrimmed, and makes it the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const;
    bool isTextureRectRotated() const { return _frame && _frame->isRotated(); }

    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    // The trimmed rect inside the content box (node space), as the frame places it.
    Rect getQuadRect() const;
    // True when the sprite has no texture (a missing file or frame).
    bool isEmpty() const { return !_frame; }

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

protected:
    Sprite() = default;

    // The quad command for `rect` of the texture placed at `destination`, flips applied.
    void appendQuad(DrawList& list, const AffineTransform& transform, uint8_t opacity,
                    const Rect& destination, const Rect& source) const;

private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedY = false;
};

}  // namespace engine

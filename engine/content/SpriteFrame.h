// SpriteFrame: a named rectangle of a texture, as an atlas property list describes it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/content/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels: its origin where the frame starts in the atlas, its size the
    // frame's upright size; `rotated` means stored turned 90° clockwise in the atlas, so the
    // frame covers rect.size with width and height swapped there;
    // `offset` is the trimmed centre's offset from the original centre; `originalSize` the
    // untrimmed size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // A frame covering the whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    // The texture rect a draw command takes to show `part` of the frame: `part` is in the
    // frame's upright pixels from its top-left corner (rows downwards). For a rotated frame
    // the origin lands where that part starts in the atlas and the size stays upright, as the
    // command's `textureRotated` reads it.
    Rect textureRectOf(const Rect& part) const;
    // The untrimmed size: a sprite showing this frame takes it as its content size.
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine

/*
 * Makes sprites from an image file, a frame name, a frame or a texture, and draws them as one
 * textured quad. Each source is first turned into a SpriteFrame and handed to setSpriteFrame,
 * which also sets the content size. When the source is missing, init still succeeds and the sprite
 * stays empty, so drawing and the getters test for a null frame. At draw time getQuadRect places
 * the trimmed image in the content box and appendQuad adds flips, colour and z order.
 */
#include "engine/ui/Sprite.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"
#include "engine/scene/DrawList.h"

namespace engine {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

// The frame for a file name: the image file when one answers, else the cached frame of that name.
SpriteFrame* frameForFile(const std::string& fileName) {
    // Only an absent file falls through to the frame cache. A file that exists but yields no
    // texture returns null, even if a frame has the same name.
    if (!fileName.empty() && FileUtils::shared().isFileExist(fileName)) {
        Texture2D* texture = TextureCache::shared().addImage(fileName);
        return texture ? SpriteFrame::createWithTexture(texture) : nullptr;
    }
    return SpriteFrameCache::shared().getSpriteFrameByName(fileName);
}

}  // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finishCreate(s, s->init());
}

Sprite* Sprite::create(const std::string& fileName) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithFile(fileName));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture goes on with an empty rect, so initWithTexture is the one place that logs it.
    Rect whole = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return createWithTexture(texture, whole);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithTexture(texture, rect));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(kCentre);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    if (!init()) return false;
    SpriteFrame* frame = frameForFile(fileName);
    if (!frame) Log::error("Sprite: no image file or sprite frame named \"%s\"", fileName.c_str());
    // A null frame is passed on deliberately: it sets the size to zero, and the init still returns
    // true.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame) Log::error("Sprite: no sprite frame named \"%s\"", frameName.c_str());
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    if (!frame) Log::error("Sprite: created with a null sprite frame");
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    if (!texture) {
        Log::error("Sprite: created with a null texture");
        return true;
    }
    // Original size equal to the rect, with no offset, means nothing counts as trimmed, so the
    // quad fills the whole content box.
    setSpriteFrame(SpriteFrame::create(texture, rect, false, Vec2(), rect.size));
    return true;
}

// Overwrites any size given earlier through setContentSize, so a custom stretch has to be set
// again after each frame change.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame) {
        Log::error("Sprite: no sprite frame named \"%s\"", frameName.c_str());
        // Unlike the overload that takes a null frame, an unknown name keeps the current image and
        // size.
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::shared().addImage(fileName);
    if (!texture) return;  // the cache logged the file
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!_frame) {
        Log::error("Sprite: setTextureRect on a sprite without a texture");
        return;
    }
    // Only the texture is carried over. The old frame's trim offset and rotation are dropped, and
    // the content size becomes the rect's size.
    setSpriteFrame(SpriteFrame::create(_frame->getTexture(), rect, false, Vec2(), rect.size));
}

const Rect& Sprite::getTextureRect() const {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const Rect kNone;
    return _frame ? _frame->getRect() : kNone;
}

Rect Sprite::getQuadRect() const {
    if (!_frame) return {};
    const Size& original = _frame->getOriginalSize();
    const Size& trimmed = _frame->getRect().size;
    const Vec2& offset = _frame->getOffset();
    // The offset runs from the centre of the original box to the centre of the trimmed image.
    // Original 100 by 80, trimmed 60 by 40 and offset (5, -10) give x = 20 + 5 = 25 and y = 20 -
    // 10 = 10.
    float x = (original.width - trimmed.width) * 0.5f + offset.x;
    float y = (original.height - trimmed.height) * 0.5f + offset.y;
    // A frame of another size than the sprite's (setContentSize after the frame) is stretched.
    const Size& size = getContentSize();
    // With that frame and a content size of 200 by 80, sx is 2 and sy is 1, so the quad becomes
    // (50, 10, 120, 40). A zero original side gives scale 0 instead of a division by zero.
    float sx = original.width > 0 ? size.width / original.width : 0.0f;
    float sy = original.height > 0 ? size.height / original.height : 0.0f;
    return {x * sx, y * sy, trimmed.width * sx, trimmed.height * sy};
}

// A frame must be set before this is called, because texture and rotation are read from it without
// a test; draw returns early for that reason.
void Sprite::appendQuad(DrawList& list, const AffineTransform& transform, uint8_t opacity,
                        const Rect& destination, const Rect& source) const {
    const Size& size = getContentSize();
    AffineTransform mirror = AffineTransform::identity();
    // Scales first, then shifts back, so x becomes width - x. In a box 100 wide, a quad spanning
    // 25 to 85 lands on 15 to 75, which keeps a trimmed image's margins mirrored too.
    if (isFlippedX()) mirror = AffineTransform::translation(size.width, 0) * AffineTransform::scale(-1, 1);
    if (_flippedY)
        mirror = mirror * AffineTransform::translation(0, size.height) * AffineTransform::scale(1, -1);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    // The mirror is applied first, in the sprite's own space, so the node's transform and bounds
    // are untouched by flipping.
    command.transform = transform * mirror;
    command.rect = destination;
    command.texture = _frame->getTexture();
    command.textureRect = source;
    command.textureRotated = _frame->isRotated();
    // The alpha is the opacity passed in by the caller; only red, green and blue come from the
    // node's colour.
    command.color = {getColor().r, getColor().g, getColor().b, opacity};
    command.globalZOrder = getGlobalZOrder();
    list.add(std::move(command));
}

void Sprite::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    if (!_frame) return;
    appendQuad(list, transform, opacity, getQuadRect(), _frame->getRect());
}

}  // namespace engine

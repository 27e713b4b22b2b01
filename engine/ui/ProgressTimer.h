// ProgressTimer: shows part of a sprite by a percentage, as a radial wipe or a bar.
//
// Rules:
// - The percentage is clamped to 0..100 and starts at 0 (nothing shown).
// - Radial: the wipe turns clockwise from twelve o'clock around the midpoint (default the
//   centre); reverse direction turns it anticlockwise. Drawn as the sprite's quad with
//   `text` = "radial <percentage> <cw|ccw>" so a backend can cut the wedge.
// - Bar: the shown rect grows from the midpoint along the axes whose change rate is 1
//   (default midpoint (0, 0), rate (1, 0): left to right); drawn as the cropped quad.
// - The content size is the sprite's; the sprite is retained and drawn by this node only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    void setMidpoint(const Vec2& midpoint) { _midpoint = midpoint; }
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

    static constexpr float kMaxPercentage = 100.0f;

private:
    ProgressTimer() = default;
    void drawBar(DrawList& list, const AffineTransform& transform, uint8_t opacity) const;

    RefPtr<Sprite> _sprite;
    float _percentage = 0.0f;
    Type _type = Type::RADIAL;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 0.0f};
};

}  // namespace engine

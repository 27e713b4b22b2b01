// MenuItem: an item of a Menu, activated by a tap that ends on it.
//
// Rules:
// - `selected()` when a touch presses it, `unselected()` when the touch leaves or ends,
//   `activate()` (the callback, only when enabled) when the touch ends on it.
// - Press effect (off by default, `setPressEffectEnabled`): selecting scales the item to
//   kPressScale × its scale over kPressDuration; unselecting scales it back over the same
//   time. The scale it returns to is the one it had when the press began, also when a new
//   press starts before the return finished.
// - Anchor (0.5, 0.5). A disabled or invisible item is never hit.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static constexpr float kPressScale = 0.9f;
    static constexpr float kPressDuration = 0.1f;  // seconds, each way
    static constexpr int kPressEffectActionTag = 0x5E1EC7;

    static MenuItem* create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setPressEffectEnabled(bool enabled) { _pressEffect = enabled; }
    bool isPressEffectEnabled() const { return _pressEffect; }
    // The item's rect in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem() = default;

private:
    void runPressScale(float factor);

    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
    bool _pressEffect = false;
    bool _pressed = false;  // pressed with the effect on: the rest scale below is remembered
    float _restScaleX = 1.0f;
    float _restScaleY = 1.0f;
};

}  // namespace engine

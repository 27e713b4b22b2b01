// Widget: the base of the touch widgets (Button, Slider, ScrollView).
//
// Rules:
// - A touch is claimed (and swallowed) when it begins inside the widget's content rect while
//   the widget is enabled, touch-enabled and visible up its ancestors.
// - Events to the touch listener: BEGAN on the claim, MOVED on every move, ENDED when released
//   inside, CANCELED when released outside or cancelled. The click listener runs after ENDED.
// - `setEnabled(false)` or `setTouchEnabled(false)` stops new claims (a claimed touch ends
//   normally). Anchor (0.5, 0.5) by default.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
}  // namespace engine

namespace engine::ui {

enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ~Widget() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    virtual void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    // True while a claimed touch is inside the widget.
    bool isHighlighted() const { return _highlighted; }
    // True when `worldPoint` falls inside the content rect.
    bool hitTest(const Vec2& worldPoint) const;

protected:
    Widget() = default;

    // Hooks for subclasses; each is called before the listeners hear of the event.
    virtual void onPressStateChanged() {}
    virtual void onTouchBeganInside(Touch* /*touch*/) {}
    virtual void onTouchMovedBy(Touch* /*touch*/) {}
    virtual void onTouchReleased(Touch* /*touch*/, bool /*inside*/) {}

    void setHighlighted(bool highlighted);

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    void notify(TouchEventType type);

    RefPtr<EventListenerTouchOneByOne> _listener;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    bool _enabled = true;
    bool _touchEnabled = false;
    bool _highlighted = false;
};

}  // namespace engine::ui

/*
 * Turns the dispatcher's touch callbacks into a highlight state, subclass hooks and listener
 * events. The listener is built in init, registered in onEnter and removed in onExit. Each touch
 * step updates the highlight first, then runs the hook, then notifies the listeners, so they see
 * state the subclass has already updated.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/TouchHook.h"

namespace engine::ui {

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    // The lambdas hold a plain pointer to this widget, which is why the destructor also
    // unregisters the listener.
    _listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    _listener->onTouchCancelled = [this](Touch* t, Event*) { touchCancelled(t); };
    return true;
}

Widget::~Widget() {
    // The listener is null when init did not get as far as creating it.
    if (_listener) unregisterTouchListener(_listener);
}

void Widget::onEnter() {
    Node::onEnter();
    registerTouchListener(_listener, this);
}

void Widget::onExit() {
    unregisterTouchListener(_listener);
    // Leaving the scene mid-touch would otherwise keep the pressed look on the next entry.
    setHighlighted(false);
    Node::onExit();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in node space keeps the hit area right when the widget is moved, scaled or rotated.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::notify(TouchEventType type) {
    // The listener may release the last reference to this widget (a scene change, a removal).
    RefPtr<Widget> keepAlive(this);
    if (_touchCallback) {
        // A copy keeps the function alive if the listener replaces or clears it during the call.
        TouchCallback callback = _touchCallback;
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

bool Widget::touchBegan(Touch* touch) {
    // Returning false leaves the touch unclaimed, so no move or end for it reaches this widget.
    if (!_enabled || !_touchEnabled || !isVisible() || !hitTest(touch->getLocation())) return false;
    setHighlighted(true);
    onTouchBeganInside(touch);
    notify(TouchEventType::BEGAN);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    // A claimed touch keeps reporting moves outside the widget; only the highlight goes off and
    // comes back on re-entry.
    setHighlighted(hitTest(touch->getLocation()));
    onTouchMovedBy(touch);
    notify(TouchEventType::MOVED);
}

void Widget::touchEnded(Touch* touch) {
    // Measured before the highlight and release hooks run, since they may change the widget's size
    // or position.
    bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    onTouchReleased(touch, inside);
    notify(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::touchCancelled(Touch* touch) {
    setHighlighted(false);
    onTouchReleased(touch, false);
    notify(TouchEventType::CANCELED);
}

}  // namespace engine::ui

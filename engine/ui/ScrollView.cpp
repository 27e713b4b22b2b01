/*
 * Scrolling here means changing the position of one child node, `_inner`, which holds what is
 * added to the view. Drags, wheel turns, jumps and setInnerContainerPosition all go through
 * moveInnerTo, which clamps the target, moves the container and then tells the callback and the
 * delegate. Size changes take another path, setInnerContainerSize, which clamps but notifies
 * nobody. The wheel listener is made in init and registered only between onEnter and onExit.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/Factory.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine::ui {

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    return finishCreate(v, v->init());
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    _inner = Node::create();
    // Anchored at its lower-left corner, so its position is that corner, as clamp and endsAt
    // assume.
    _inner->setAnchorPoint(Vec2());
    // Qualified, because this class's own addChild forwards to `_inner` and would add the
    // container to itself.
    Node::addChild(_inner);
    _wheel = EventListenerMouse::create();
    _wheel->onScroll = [this](Vec2 location, Vec2 notches, Event*) {
        return scrollByWheel(location, notches);
    };
    return true;
}

// The wheel callback captures a bare `this`, so the dispatcher must not keep the listener after
// the view is gone. `_wheel` is null if Widget::init failed.
ScrollView::~ScrollView() {
    if (_wheel) Director::getInstance()->getEventDispatcher()->removeEventListener(_wheel.get());
}

void ScrollView::onEnter() {
    Widget::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(_wheel.get());  // never registered twice
    dispatcher->addEventListenerWithSceneGraphPriority(_wheel.get(), this);
}

void ScrollView::onExit() {
    Director::getInstance()->getEventDispatcher()->removeEventListener(_wheel.get());
    Widget::onExit();
}

bool ScrollView::scrollByWheel(const Vec2& location, const Vec2& notches) {
    if (!isTouchEnabled() || !hitTest(location)) return false;
    // Turned down (y < 0), the content goes up as under a finger dragged up; turned right, or
    // down in a horizontal view, it goes left as under a finger dragged left.
    Vec2 move(-notches.x * kWheelStep, -notches.y * kWheelStep);
    // One notch down (y = -1) gives (-1 - 0) * 48 = -48 and one notch right (x = 1) gives (0 - 1)
    // * 48 = -48, so both move the content left.
    if (_direction == Direction::HORIZONTAL) move = Vec2((notches.y - notches.x) * kWheelStep, 0.0f);
    if (_direction == Direction::VERTICAL) move.x = 0.0f;
    if (_direction == Direction::NONE) return false;
    Vec2 before = _inner->getPosition();
    moveInnerTo(before + move);
    return _inner->getPosition() != before;
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Before init has made the container, only the view's own size can be set.
    if (!_inner) return;
    setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Keep the distance from the view's top edge to the container's top edge.
    float oldTop = _inner->getPositionY() + _inner->getContentSize().height;
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    _inner->setContentSize(inner);
    Vec2 position(_inner->getPositionX(), oldTop - inner.height);
    // A container still at height 0 and position 0 has no top edge worth keeping, so it goes to
    // the top end: a view of 100 and an inner height of 300 give y = -200.
    if (oldTop == 0.0f && _inner->getPositionY() == 0.0f) position.y = view.height - inner.height;
    _inner->setPosition(clamp(position));
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInnerTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

Vec2 ScrollView::clamp(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    // std::clamp needs its low bound at or below its high one; the min with 0 ensures that even if
    // the container is smaller than the view.
    return {std::clamp(position.x, std::min(0.0f, view.width - inner.width), 0.0f),
            std::clamp(position.y, std::min(0.0f, view.height - inner.height), 0.0f)};
}

// On an axis without room both ends are true at once, which is why moveInnerTo also tests for room
// before reporting one.
ScrollView::Ends ScrollView::endsAt(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    return {position.x >= 0.0f, position.x <= view.width - inner.width,
            position.y <= view.height - inner.height, position.y >= 0.0f};
}

void ScrollView::moveInnerTo(const Vec2& target) {
    Vec2 position = clamp(target);
    Vec2 previous = _inner->getPosition();
    // A move that clamping cancels out, such as a drag past an end, reports nothing.
    if (position == previous) return;
    Ends before = endsAt(previous);
    _inner->setPosition(position);
    Ends after = endsAt(position);
    RefPtr<ScrollView> keepAlive(this);  // a listener may drop the last reference
    report(EventType::SCROLLING);
    if (_delegate) _delegate->scrollViewDidScroll(this);
    bool horizontalRoom = getContentSize().width < _inner->getContentSize().width;
    bool verticalRoom = getContentSize().height < _inner->getContentSize().height;
    if (horizontalRoom && after.left && !before.left) report(EventType::SCROLL_TO_LEFT);
    if (horizontalRoom && after.right && !before.right) report(EventType::SCROLL_TO_RIGHT);
    if (verticalRoom && after.top && !before.top) report(EventType::SCROLL_TO_TOP);
    // With a view of 100 and an inner height of 300, going from y = -50 to 0 turns `bottom` from
    // false to true and reports once; further drags that way stop at the equality test above.
    if (verticalRoom && after.bottom && !before.bottom) report(EventType::SCROLL_TO_BOTTOM);
}

void ScrollView::report(EventType type) {
    if (!_eventCallback) return;
    // Called through a copy, since the listener may replace `_eventCallback` while it runs.
    EventCallback callback = _eventCallback;
    callback(this, type);
}

// The jumps ignore `_direction` and keep the other axis where it is.
void ScrollView::jumpToLeft() { moveInnerTo(Vec2(0.0f, _inner->getPositionY())); }

void ScrollView::jumpToRight() {
    moveInnerTo(Vec2(getContentSize().width - _inner->getContentSize().width, _inner->getPositionY()));
}

void ScrollView::jumpToTop() {
    moveInnerTo(Vec2(_inner->getPositionX(), getContentSize().height - _inner->getContentSize().height));
}

void ScrollView::jumpToBottom() { moveInnerTo(Vec2(_inner->getPositionX(), 0.0f)); }

void ScrollView::onTouchMovedBy(Touch* touch) {
    // The drag in the view's own space (a scaled or rotated view drags in its own axes).
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    moveInnerTo(_inner->getPosition() + Vec2(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f));
}

void ScrollView::onTouchReleased(Touch*, bool) {
    if (_delegate) _delegate->scrollViewDidEndDragging(this);
}

void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

// Children placed in the container are removed from there; anything else, null included, is left
// to Widget.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
    } else {
        Widget::removeChild(child, cleanup);
    }
}

// Empties the container but keeps the container itself, so `_inner` stays valid.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

}  // namespace engine::ui

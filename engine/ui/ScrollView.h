// ScrollView: a window (its content size) onto a larger inner container moved by dragging.
//
// Rules:
// - The inner container is at least as large as the view on both axes. It starts at the top
//   end (its top edge on the view's top edge) and, horizontally, at the left end.
// - Its position is clamped so it always covers the view: x in [view.w − inner.w, 0] and y in
//   [view.h − inner.h, 0]. Dragging moves it along the direction (no bounce, no inertia).
// - Events: SCROLLING on every move; SCROLL_TO_LEFT/RIGHT/TOP/BOTTOM when a move (a drag or a
//   jump) reaches that end from elsewhere. An axis whose inner size equals the view size
//   never reports its ends.
// - The mouse wheel over the view moves the container kWheelStep points a notch, as a drag
//   would: turned down (towards the user) the content goes up, showing what is further down; a
//   horizontal view takes the wheel's turn as a move to the right. A turn that cannot move it
//   (an end reached, no room) is left to whatever lies under it.
// - `addChild` on the view adds to the inner container. Touch-enabled; swallows touches that
//   begin inside it. Drawing is not clipped (the DrawList has no clip command).
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView : public Widget {
public:
    // The inner container shows, and takes touches, only inside the view.
    bool clipsChildren() const override { return true; }

    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float kWheelStep = 48.0f;  // points a wheel notch moves the container
    enum class EventType { SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;
    void onEnter() override;
    void onExit() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // The view's size; the inner container grows to cover it.
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    Node* getInnerContainer() const { return _inner; }

    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void onTouchMovedBy(Touch* touch) override;
    void onTouchReleased(Touch* touch, bool inside) override;

private:
    struct Ends {
        bool left, right, top, bottom;
    };

    ScrollView() = default;
    Vec2 clamp(const Vec2& position) const;
    Ends endsAt(const Vec2& position) const;
    // Moves the inner container (clamped) and reports what was reached.
    void moveInnerTo(const Vec2& position);
    void report(EventType type);
    // A wheel turn at `location` (a world point); true when it moved the container.
    bool scrollByWheel(const Vec2& location, const Vec2& notches);

    Node* _inner = nullptr;             // non-owning: a child of this view
    RefPtr<EventListenerMouse> _wheel;  // registered while the view runs
    Direction _direction = Direction::VERTICAL;
    EventCallback _eventCallback;
    ScrollViewDelegate* _delegate = nullptr;  // non-owning
    bool _scrollBarEnabled = true;
    bool _bounceEnabled = false;
};

}  // namespace engine::ui

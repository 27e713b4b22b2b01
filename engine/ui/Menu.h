// Menu: a node holding menu items and routing taps to them.
//
// Rules:
// - A touch is claimed, and swallowed, only when it begins on an enabled, visible item (the
//   topmost such item when they overlap) while the menu is enabled and visible up its
//   ancestors; otherwise it passes to the listeners below.
// - The claimed item is selected; moving off it unselects it and selects the item under the
//   touch, if any; releasing unselects the item under the touch and activates it; releasing
//   elsewhere or a cancel only unselects.
// - A menu answers only touches of a gesture that began after it entered the scene: the second
//   tap of a double tap whose first tap brought the menu up (a popup whose button appears under
//   the finger) passes to the listeners below (EventDispatcher.h tells the gestures apart).
// - Position (0, 0), anchor (0, 0) and no size by default: items are placed in the menu's
//   parent's coordinates. Children that are not menu items are ignored by the touch logic.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Touch;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void onEnter() override;
    void onExit() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item the current touch holds, or null.
    MenuItem* getSelectedItem() const { return _selectedItem; }
    // The topmost enabled, visible item under `worldPoint`, or null.
    MenuItem* itemAt(const Vec2& worldPoint) const;

    // Lays the items out in a column / a row, centred on the menu's origin.
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

private:
    Menu() = default;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    std::vector<MenuItem*> items() const;

    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<MenuItem> _selectedItem;  // kept alive while a touch holds it
    uint64_t _lastGestureBeforeEntering = 0;
    bool _enabled = true;
};

}  // namespace engine

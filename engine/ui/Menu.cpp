/*
 * Turns touches into selection and activation of the menu's child items. The listener is built at
 * init but registered only between onEnter and onExit, and its callbacks feed the four touch
 * methods. Those share _selectedItem, which itemAt fills by hit-testing the children from the top
 * down. The align methods only set item positions.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Factory.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/TouchHook.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    return finishCreate(m, m->initWithArray(items));
}

// The listener's callbacks hold a raw pointer to this menu, so it is unregistered before the menu
// goes. It is null when Node::init failed.
Menu::~Menu() {
    if (_listener) unregisterTouchListener(_listener);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    _lastGestureBeforeEntering = Director::getInstance()->getEventDispatcher()->lastGesture();
    registerTouchListener(_listener, this);
}

// Dropping the held item matters beyond its look: a leftover _selectedItem would make touchBegan
// refuse every touch after the menu enters again.
void Menu::onExit() {
    unregisterTouchListener(_listener);
    touchCancelled();
    Node::onExit();
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> result;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) result.push_back(item);
    }
    return result;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    std::vector<MenuItem*> all = items();
    // Children are kept in drawing order: the last one is drawn on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        if (!item->isVisible() || !item->isEnabled()) continue;
        // The point is taken into the item's own space, so the rect starts at the origin and uses
        // the unscaled content size.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!_enabled || !isVisible() || _selectedItem) return false;
    // If gesture 7 was the last one on entering, touches of gesture 7 are refused and those of 8
    // accepted.
    if (touch->getGesture() <= _lastGestureBeforeEntering) return false;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _selectedItem = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    MenuItem* item = itemAt(touch->getLocation());
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

// The local reference keeps the item alive through its callback, and the member is cleared before
// any item code runs. The second hit test also skips an item disabled or hidden during the press.
void Menu::touchEnded(Touch* touch) {
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem = nullptr;
    if (!item) return;
    item->unselected();
    if (itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::touchCancelled() {
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem = nullptr;
    if (item) item->unselected();
}

void Menu::alignItemsVertically(float padding) {
    std::vector<MenuItem*> all = items();
    // Starting at -padding cancels the one gap too many. Heights 40 and 20 with padding 5 give 65,
    // so the centres land at 12.5 and -22.5. Hidden items take up room too.
    float height = -padding;
    for (MenuItem* item : all) height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2.0f;
    for (MenuItem* item : all) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<MenuItem*> all = items();
    float width = -padding;
    for (MenuItem* item : all) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2.0f;
    for (MenuItem* item : all) {
        float w = item->getContentSize().width * item->getScaleX();
        // Placing the centre relies on the items' default anchor of (0.5, 0.5).
        item->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

}  // namespace engine

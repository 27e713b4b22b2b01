/*
 * Keeps an item's enabled, selected and pressed state, runs its callback and animates the press
 * effect. selected() remembers the resting scale and shrinks the item; unselected() animates back
 * to that scale, both through runPressScale.
 */
#include "engine/ui/MenuItem.h"

#include "engine/actions/ScaleTo.h"
#include "engine/base/Factory.h"
#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* m = new MenuItem();
    return finishCreate(m, m->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    RefPtr<MenuItem> keepAlive(this);  // the callback may remove this item
    // A copy is run because the callback may call setCallback, which would otherwise replace the
    // function while it executes.
    Callback callback = _callback;
    callback(this);
}

void MenuItem::runPressScale(float factor) {
    // Both directions share one tag, so stopping it first keeps two scale actions from pulling
    // against each other.
    stopActionByTag(kPressEffectActionTag);
    auto* action = ScaleTo::create(kPressDuration, _restScaleX * factor, _restScaleY * factor);
    action->setTag(kPressEffectActionTag);
    runAction(action);
}

void MenuItem::selected() {
    _selected = true;
    if (!_pressEffect) return;
    // While the way back still runs, the scale to return to is the one already remembered.
    if (!_pressed && !getActionByTag(kPressEffectActionTag)) {
        // With a resting scale of 2 the press aims at 1.8. A new press at 1.9 on the way back must
        // not record 1.9, or repeated taps would shrink the item.
        _restScaleX = getScaleX();
        _restScaleY = getScaleY();
    }
    _pressed = true;
    runPressScale(kPressScale);
}

void MenuItem::unselected() {
    _selected = false;
    if (!_pressEffect || !_pressed) return;
    runPressScale(1.0f);
    _pressed = false;
}

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

}  // namespace engine

/*
 * Turns a touch's x position into an integer percent and shows it as a partial fill and a ball
 * along a bar. Widget's touch hooks lead to setPercentFromTouch, which stores the value through
 * setPercent and then reports the change. The fill is handed a new percentage when the value or
 * maximum changes, while the ball's place is worked out from the same two numbers at each draw.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Factory.h"
#include "engine/input/Touch.h"
#include "engine/ui/WidgetTextures.h"

namespace engine::ui {
namespace {

constexpr const char* kOwner = "Slider";

}  // namespace

Slider* Slider::create() {
    auto* s = new Slider();
    return finishCreate(s, s->init());
}

Slider* Slider::create(const std::string& bar, const std::string& progress, TextureResType type) {
    auto* slider = new Slider();
    bool ok = slider->init();
    if (ok) {
        slider->loadBarTexture(bar, type);
        slider->loadProgressBarTexture(progress, type);
    }
    return finishCreate(slider, ok);
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    _bar = loadWidgetSprite(name, type, kOwner);
    setContentSize(_bar->getContentSize());
    updateFill();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    _fill = ProgressTimer::create(loadWidgetSprite(name, type, kOwner));
    _fill->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the left edge, and rate (1, 0) lets only the width follow the percentage.
    // A new timer has not been given the current percent, so updateFill runs last.
    _fill->setMidpoint(Vec2(0.0f, 0.5f));
    _fill->setBarChangeRate(Vec2(1.0f, 0.0f));
    updateFill();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string&, const std::string&,
                                  TextureResType type) {
    _ball = loadWidgetSprite(normal, type, kOwner);
}

// Percent 80 of 100 becomes 50 when the maximum drops to 50. A negative maximum becomes 0, which
// keeps the clamp range in setPercent valid.
void Slider::setMaxPercent(int maxPercent) {
    _maxPercent = std::max(0, maxPercent);
    _percent = std::min(_percent, _maxPercent);
    updateFill();
}

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, _maxPercent);
    updateFill();
}

void Slider::updateFill() {
    if (!_fill) return;
    // A maximum of 0 gives an empty fill instead of a division by zero.
    float fraction = _maxPercent > 0 ? static_cast<float>(_percent) / static_cast<float>(_maxPercent) : 0.0f;
    _fill->setPercentage(fraction * ProgressTimer::kMaxPercentage);
}

void Slider::report(EventType type) {
    RefPtr<Slider> keepAlive(this);  // the listener may drop the last reference
    if (_eventCallback) {
        // Calls a copy, so a listener that replaces the callback does not destroy the function it
        // is running in.
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

void Slider::setPercentFromTouch(Touch* touch) {
    float width = getContentSize().width;
    if (width <= 0.0f) return;
    float x = convertToNodeSpace(touch->getLocation()).x;
    // Width 300, x 100 and maximum 100 give 33.3, rounded to 33. A drag past either end stays at 0
    // or the maximum.
    int percent =
        static_cast<int>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * static_cast<float>(_maxPercent)));
    // Moves too small to change the rounded percent report nothing.
    if (percent == _percent) return;
    setPercent(percent);
    report(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchBeganInside(Touch* touch) {
    // Reported before the percent jumps to the touch, so the listener still reads the old value
    // here.
    report(EventType::ON_SLIDEBALL_DOWN);
    setPercentFromTouch(touch);
}

void Slider::onTouchMovedBy(Touch* touch) { setPercentFromTouch(touch); }

void Slider::onTouchReleased(Touch*, bool inside) {
    report(inside ? EventType::ON_SLIDEBALL_UP : EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    // Bar, fill and ball are not children: they draw into this slider's box, in that order.
    if (_bar) {
        // The parts are outside the node tree and put their own z order into their commands, so
        // the slider's is copied at each draw.
        _bar->setGlobalZOrder(getGlobalZOrder());
        _bar->draw(list, transform, opacity);
    }
    if (_fill) {
        _fill->setGlobalZOrder(getGlobalZOrder());
        _fill->draw(list, transform, opacity);
    }
    if (_ball && !_ball->isEmpty()) {
        float x = _maxPercent > 0 ? getContentSize().width * static_cast<float>(_percent) /
                                        static_cast<float>(_maxPercent)
                                  : 0.0f;
        const Size& ball = _ball->getContentSize();
        // Centres the ball on x: width 200, height 10, percent 25 of 100 and a 20 by 20 ball give
        // x 50 and a corner at (40, -5).
        AffineTransform at = transform * AffineTransform::translation(
                                             x - ball.width / 2, (getContentSize().height - ball.height) / 2);
        _ball->setGlobalZOrder(getGlobalZOrder());
        _ball->draw(list, at, opacity);
    }
}

}  // namespace engine::ui

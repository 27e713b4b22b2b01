// Slider: a bar with a progress fill (and an optional ball) showing percent / max percent.
//
// Rules:
// - The percent is an integer clamped to [0, max percent] (max 100 by default); lowering the
//   max clamps the percent. The fill covers percent / max of the bar from its left end.
// - Bar, fill and ball images come from files or frames; a missing one logs once and draws
//   nothing. The content size is the bar's size.
// - Touch-enabled by default: a touch on it sets the percent from its x position (rounded)
//   and follows the drag; every change by touch reports ON_PERCENTAGE_CHANGED. Changes made
//   by `setPercent` report nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr int kDefaultMaxPercent = 100;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& progress,
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

protected:
    void onTouchBeganInside(Touch* touch) override;
    void onTouchMovedBy(Touch* touch) override;
    void onTouchReleased(Touch* touch, bool inside) override;

private:
    Slider() = default;
    void setPercentFromTouch(Touch* touch);
    void report(EventType type);
    void updateFill();

    RefPtr<Sprite> _bar;
    RefPtr<ProgressTimer> _fill;
    RefPtr<Sprite> _ball;
    int _maxPercent = kDefaultMaxPercent;
    int _percent = 0;
    EventCallback _eventCallback;
};

}  // namespace engine::ui

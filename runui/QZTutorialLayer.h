// QZTutorialLayer: the tutorial's overlay over a frozen run.
//
// A dimmed screen with a text holder on its right and a pulsing label showing the current
// tutorial text. The layer listens for touches without claiming them, so the hero's own tap
// handler still decides whether a tap dismisses the text. The run scene owns the layer; the
// tutorial manager links to it. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class QZTutorialLayer : public engine::Layer {
public:
    // The hero's local z-order once a tutorial run is touched: above the overlay.
    static constexpr int kHeroZOrderOverOverlay = 11;

    // Engine factory; the overlay starts visible.
    static QZTutorialLayer* create();
    ~QZTutorialLayer() override;

    // Shows or hides the overlay; hiding it resumes the run first. The text is not
    // dismissable afterwards either way.
    void visibilityForTutorialLayer(bool visible);

    engine::Label* tutorialTextLabel = nullptr;  // non-owning: a child of the text holder

private:
    QZTutorialLayer() = default;
    bool init() override;
    void addingTheTutorailImages();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};

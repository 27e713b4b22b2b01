// ActionEase: the base of easing wrappers; it plays a finite action along a curve.
//
// The wrapper lasts as long as the inner action and hands it ease(t); every curve maps 0 to 0
// and 1 to 1 exactly, so the inner action still ends on its end value. Curves may overshoot.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

protected:
    ActionEase() = default;
    // False (one log line naming `who`) when `action` is null.
    bool initWithAction(FiniteTimeAction* action, const char* who);
    // The curve: progress in [0,1] to eased progress.
    virtual float ease(float t) const = 0;

private:
    RefPtr<FiniteTimeAction> _inner;
};

}  // namespace engine

// SessionObserver: what the frame loop tells a recorder or a player of a session.
//
// The runner calls these, in the order things happen to the game: each input the moment it
// is queued for the director (so it is dispatched by the next step), the app leaving and
// returning to the screen, and each logic step (`beforeStep` right before the director steps,
// `afterStep` right after). A recorder writes them down; a player feeds its script's commands
// in `beforeStep`. Every method does nothing by default. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/platform/TouchInput.h"

namespace desktop {

using TouchPhase = engine::TouchPhase;  // as the shared touch tracking queues them

class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    virtual void touchQueued(TouchPhase /*phase*/, int /*id*/, engine::Vec2 /*designPoint*/) {}
    virtual void keyQueued(engine::KeyCode /*key*/, bool /*pressed*/) {}
    virtual void scrollQueued(engine::Vec2 /*designPoint*/, engine::Vec2 /*notches*/) {}
    virtual void wentToBackground() {}
    virtual void cameToForeground() {}
    virtual void videoFinished() {}
    virtual void videoClosed() {}
    // The window's frame changed to `pixels` (a new surface is installed).
    virtual void frameChanged(engine::Size /*pixels*/) {}
    virtual void beforeStep() {}
    virtual void afterStep() {}
};

}  // namespace desktop

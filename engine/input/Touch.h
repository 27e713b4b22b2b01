// Touch: one finger (or the mouse) on the screen, in world (design) points.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 location, uint64_t gesture)
        : _id(id), _location(location), _start(location), _previous(location), _gesture(gesture) {}
    int getId() const { return _id; }
    // Where the touch is now, in world points.
    Vec2 getLocation() const { return _location; }
    // Where it was at the previous event.
    Vec2 getPreviousLocation() const { return _previous; }
    // Where it began.
    Vec2 getStartLocation() const { return _start; }
    // The number of the gesture this touch belongs to (EventDispatcher.h): the touches of a
    // double tap share the number of its first touch.
    uint64_t getGesture() const { return _gesture; }
    // Movement since the previous event.
    Vec2 getDelta() const { return _location - _previous; }
    // Moves the touch (the dispatcher calls this for moved and ended events).
    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _location;
    Vec2 _start;
    Vec2 _previous;
    uint64_t _gesture;
};

}  // namespace engine

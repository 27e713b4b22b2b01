// QZPlayfield: the rectangle the run is played in, in design points.
//
// The screen may show more than the design area (a tall phone above and below it, a tablet
// beside it); that margin is scenery. The walls, the hero's resting and landing points, where
// objects hang and every collision box are laid out in the design area itself, so one run plays
// the same on every screen shape (the fairness check, the autopilot's model and a recorded
// replay hold everywhere). The HUD and the popups keep to the visible rect, which reaches the
// screen's edges.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"

namespace QZPlayfield {

inline engine::Vec2 origin() { return engine::Vec2(); }
inline engine::Size size() { return engine::Director::getInstance()->getDesignResolutionSize(); }

}  // namespace QZPlayfield

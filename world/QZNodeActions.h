// The stock little animations many screens run on buttons, labels and tutorial objects, and
// the invisible frame of reference the run's objects hang their art on.
//
// Each function starts its actions on `node` at once (held until the node runs, like every
// action). Durations are in seconds; opacities 0-255. The moves are relative to where the node
// is when the action starts. Main thread only.
#pragma once

#include "engine/scene/Node.h"

// Makes `node` an invisible frame of reference: it draws nothing itself (opacity 0) while its
// children, the object's art, draw as if it were not there.
void makeInvisibleReference(engine::Node* node);
// Move to (current x, y) in 1.0 s, eased elastic-out with period 1.5.
void moveEffectForNodeOnYaxis(engine::Node* node, float y);
// Move to (x, current y) in 1.0 s, eased elastic-out with period 1.5.
void moveEffectForNodeOnXaxis(engine::Node* node, float x);
// The x-scale drops to 0, then both axes scale to 1 in 0.3 s.
void scaleXForNode(engine::Node* node);
// Twice 1 → 0.95 → 1 in steps of 0.05 s, fading in to 255 over 0.3 s meanwhile.
void scaleAndFadeEffectForBtn(engine::Node* node);
// Up by 10 in 0.5 s, down by 10 in 0.5 s, the pair eased elastic-out with period 1.
void moveUpActionForNode(engine::Node* node);
// Down by 10 in 0.5 s, up by 10 in 0.5 s, the pair eased elastic-out with period 1.
void moveDownActionForNode(engine::Node* node);
// Forever: 0.9 and 0.95 in 0.9 s each, twice per cycle; fading in to 255 over 0.5 s meanwhile.
void scaleAndFadeEffectForTut(engine::Node* node);
// Forever: 0.95 in 0.9 s, then 1 in 0.9 s.
void scaleAndFadeEffectForTutObj(engine::Node* node);

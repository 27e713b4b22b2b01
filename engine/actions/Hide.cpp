/*
 * Hides the target on each update, ignoring progress; stopping does not show it again.
 */
#include "engine/actions/Hide.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return finishCreate(new Hide, true); }

void Hide::update(float) { _target->setVisible(false); }

}  // namespace engine

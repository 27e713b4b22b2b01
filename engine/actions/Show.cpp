/*
 * Makes the target visible on each update, whatever the progress.
 */
#include "engine/actions/Show.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return finishCreate(new Show, true); }

void Show::update(float) { _target->setVisible(true); }

}  // namespace engine

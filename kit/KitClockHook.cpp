#include "kit/KitClockHook.h"

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "kit/Kit.h"

namespace kit {
namespace {

// The scheduler keys per-frame callbacks by a Ref target; the kit's clock is one for the
// whole process.
class KitClockTarget : public engine::Ref {};

KitClockTarget& target() {
    static KitClockTarget instance;
    return instance;
}

// Runs before the game's own per-frame callbacks, so a result is visible to them at once.
constexpr int kKitUpdatePriority = -1000;

}  // namespace

void hookKitClockToDirector() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A director reset (tests) drops the hook; the next init puts it back.
    if (scheduler->isUpdateScheduled(&target())) return;
    scheduler->scheduleUpdate(&target(), kKitUpdatePriority, false, [](float dt) { kit::advance(dt); });
}

}  // namespace kit

#include "run/QZWallManager.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"

QZWallManager::QZWallManager() { QZGameManager::join(&QZGameManager::wallManager, this, "QZWallManager"); }

QZWallManager::~QZWallManager() = default;

QZWallManager* QZWallManager::create() {
    auto* manager = new QZWallManager();
    return engine::finishCreate(manager, manager->init());
}

// FIXME: the four segments (and the game manager's `wallWidth`) are built with the walls'
// scrolling; until then the run has no walls.
bool QZWallManager::init() { return true; }

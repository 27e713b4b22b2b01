// QZCHaracterManager: the run's owner of the hero.
//
// The run scene creates one after the game manager. Construction stores the manager in the
// run scene's `characterManager` slot (through the registry), clears `isCharacterDead` and
// builds the hero, a child of the run scene. The hero node is the scene's; the manager keeps a
// non-owning link to it. Main thread only.
#pragma once

#include "engine/base/Ref.h"

class QZCharacterSprite;

class QZCHaracterManager : public engine::Ref {
public:
    // The hero's local z-order on the run scene.
    static constexpr int kCharacterZOrder = 11;
    // The hero's feet stay at this height while the walls scroll.
    static constexpr float kCharacterY = 350.0f;
    // The hero stands this fraction of a wall width from the visible left edge.
    static constexpr float kCharacterWallOffset = 0.8f;
    // The reference frame whose size is the hero's hit box on a wall (drawn invisible).
    static constexpr const char* kCharacterFrame = "ninjaRef.png";

    // Engine factory; needs a run scene in the registry.
    static QZCHaracterManager* create();
    ~QZCHaracterManager() override;

    // Creates the hero and adds it to the run scene.
    void addingCharacter();

    QZCharacterSprite* character = nullptr;  // non-owning: a child of the run scene
    bool isCharacterDead = false;            // walls stop, touches and collisions are ignored

private:
    QZCHaracterManager();
    bool init();
};

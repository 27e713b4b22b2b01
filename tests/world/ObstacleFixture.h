// ObstacleFixture: a started run whose walls stand still, for the objects hung on them.
//
// Built on RunPlayFixture. The hero is marked dead, so the walls neither scroll nor recycle
// (nothing placed by a test is carried away, no pattern screen adds objects) while the
// objects' own actions run. Header-only, shared by the world tests.
#pragma once

#include "engine/scene/Director.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZRightWallSprite.h"
#include "tests/run/RunPlayFixture.h"

class ObstacleFixture : public RunPlayFixture {
protected:
    void SetUp() override {
        RunPlayFixture::SetUp();
        characters()->isCharacterDead = true;
        game()->obstacleAllowance = 2;
    }

    // The upper segment `node` hangs on (through any parents), or null.
    static engine::Node* segmentOf(const engine::Node* node) {
        for (engine::Node* parent = node->getParent(); parent != nullptr; parent = parent->getParent())
            if (parent == walls()->upperLeftWall || parent == walls()->upperRightWall) return parent;
        return nullptr;
    }
    static engine::Vec2 origin() { return engine::Director::getInstance()->getVisibleOrigin(); }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
};

// EngineFixture: a gtest fixture with a fresh director and a running empty scene.
//
// Before each test: the director is reset (no scene, timers, actions or listeners; defaults
// restored), the autorelease pool is drained, the shared random generator restarts from its
// default seed, the log recorder is emptied, the game's 768×1212 design resolution is set
// (NO_BORDER on a frame of the same size, so the visible area is the design area) and a new
// empty Scene runs. After each test the director is reset again, so nothing outlives it.
//
// Use:
//   class MyTest : public EngineFixture {};
//   TEST_F(MyTest, Something) { scene()->addChild(node); step(3); tap({100, 200}); }
//
// Stepping goes through Director::stepFrame, so queued input, actions, updates, timers, scene
// changes and the pool drain happen exactly as in the game's frame step.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class EngineFixture : public testing::Test {
protected:
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1212.0f;

    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    // The scene the fixture started (the director's running scene until a test replaces it).
    engine::Scene* scene() const { return director()->getRunningScene(); }

    // Steps `frames` frames of 1/60 s.
    void step(int frames = 1);
    // Steps round(seconds × fps) frames of 1/fps.
    void advance(double seconds, double fps = 60.0);
    // A touch that begins and ends at `point` (design points), dispatched by one frame step.
    void tap(engine::Vec2 point);
    // A press and release of the Back key, dispatched by one frame step.
    void pressBack();
};

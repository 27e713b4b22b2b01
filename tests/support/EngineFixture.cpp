/*
 * Brings the engine's shared objects to a known state around each test and drives them in whole
 * frames. SetUp resets the director before it drains the pool, so objects the reset hands to the
 * pool are released too, and it sets the screen sizes before a scene starts. The input helpers
 * queue both halves of a gesture and then step once, so press and release are handled within the
 * same frame.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/Random.h"

namespace {
// Began and ended must carry the same id to count as one touch.
constexpr int kTapTouchId = 0;
}  // namespace

void EngineFixture::SetUp() {
    director()->reset();
    engine::AutoreleasePool::shared().drain();
    // The shared generator restarts its fixed sequence, as in a new process, so no test sees
    // draws an earlier test left behind.
    engine::Random::shared().seed(engine::Random::kDefaultSeed);
    engine::Log::clear();
    director()->setFrameSize(engine::Size(kDesignWidth, kDesignHeight));
    director()->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NO_BORDER);
    director()->runWithScene(engine::Scene::create());
}

void EngineFixture::TearDown() { director()->reset(); }

void EngineFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->stepFrame();
}

void EngineFixture::advance(double seconds, double fps) { director()->advance(seconds, fps); }

void EngineFixture::tap(engine::Vec2 point) {
    director()->getEventDispatcher()->queueTouchBegan(kTapTouchId, point);
    director()->getEventDispatcher()->queueTouchEnded(kTapTouchId, point);
    step();
}

void EngineFixture::pressBack() {
    director()->getEventDispatcher()->queueKeyPressed(engine::KeyCode::Back);
    director()->getEventDispatcher()->queueKeyReleased(engine::KeyCode::Back);
    step();
}

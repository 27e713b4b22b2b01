/*
 * Builds the viewer's scene and turns key presses into changes of animation, time scale and
 * overlay. initWith works in an order the later steps rely on: the skeleton, the overlay that
 * watches it, the status label, and then the first play, which uses the skeleton and refreshes the
 * label. After that, key presses and frame updates drive the scene, and each ends by rebuilding
 * the status line from the current state.
 */
#include "desktop/SkeletonViewerScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Factory.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace desktop {

using engine::KeyCode;

SkeletonViewerScene* SkeletonViewerScene::create(const SkeletonViewerSettings& settings) {
    auto* scene = new SkeletonViewerScene();
    return engine::finishCreate(scene, scene->initWith(settings));
}

bool SkeletonViewerScene::initWith(const SkeletonViewerSettings& settings) {
    if (!Scene::init()) return false;
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    _skeleton =
        engine::SkeletonAnimation::createWithJsonFile(settings.skeletonFile, settings.atlasFile, 1.0f);
    // Null fails the whole scene, whereas an empty skeleton goes on and is reported in the status
    // line.
    if (!_skeleton) return false;
    addChild(_skeleton);
    if (!_skeleton->isEmpty()) {
        // Fit the setup bounds, centred: the root sits at the position, the bounds' corner at
        // -anchor × size from it.
        const engine::Size size = _skeleton->getContentSize();
        // The smaller ratio lets both sides fit. A 300x300 skeleton in 540x720 gives min(1.8, 2.4)
        // * 0.8 = 1.44, so 432 points a side.
        float scale = kFill * std::min(design.width / size.width, design.height / size.height);
        engine::Vec2 anchor = _skeleton->getAnchorPoint();
        _skeleton->setScale(scale);
        // In that example an anchor of (0.5, 0) gives y = 360 - 0.5 * 432 = 144, so the bounds
        // span 144 to 576, centred on 360.
        _skeleton->setPosition(design.width / 2 + (anchor.x - 0.5f) * size.width * scale,
                               design.height / 2 + (anchor.y - 0.5f) * size.height * scale);
    }
    _overlay = SkeletonDebugOverlay::create(_skeleton);
    _overlay->setShowsBones(settings.showBones);
    _overlay->setShowsBounds(settings.showBounds);
    addChild(_overlay, 1);
    _status = engine::Label::createWithTTF("", kStatusFont, kStatusSize);
    // Without the label the viewer still works, and showStatus returns early.
    if (_status) {
        _status->setAnchorPoint({0.5f, 1.0f});
        _status->setPosition(design.width / 2, design.height - kStatusSize / 2);
        addChild(_status, 2);
    }
    const auto& names = _skeleton->getAnimationNames();
    auto wanted = std::find(names.begin(), names.end(), settings.animation);
    // An empty or unknown name starts the first animation.
    play(wanted == names.end() ? 0 : static_cast<int>(wanted - names.begin()));

    auto* keys = engine::EventListenerKeyboard::create();
    // The callback holds a bare this, so the listener must not outlive the scene.
    keys->onKeyPressed = [this](KeyCode key, engine::Event*) { press(key); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

void SkeletonViewerScene::play(int index) {
    const auto& names = _skeleton->getAnimationNames();
    if (names.empty()) {
        _playing.clear();
    } else {
        // Wraps in both directions. With 3 names, -1 gives (-1 + 3) % 3 = 2 and 3 gives 0. The
        // casts keep the arithmetic signed; an unsigned size would turn -1 into a huge number.
        _index = (index % static_cast<int>(names.size()) + static_cast<int>(names.size())) %
                 static_cast<int>(names.size());
        _playing = names[_index];
        _skeleton->setAnimation(0, _playing, true);
    }
    showStatus();
}

void SkeletonViewerScene::press(KeyCode key) {
    switch (key) {
        case KeyCode::Left: play(_index - 1); break;
        case KeyCode::Right: play(_index + 1); break;
        case KeyCode::Space:
            _paused = !_paused;
            // Pausing only sets the time scale, which play leaves alone, so changing animation
            // while paused stays paused.
            _skeleton->setTimeScale(_paused ? 0.0f : 1.0f);
            break;
        case KeyCode::Enter:
            if (_paused) {
                // The pause's zero scale would cancel the step, so normal speed is restored just
                // for this one update.
                _skeleton->setTimeScale(1.0f);
                _skeleton->update(kStepSeconds);
                _skeleton->setTimeScale(0.0f);
            }
            break;
        case KeyCode::Up: _overlay->setShowsBones(!_overlay->showsBones()); break;
        case KeyCode::Down: _overlay->setShowsBounds(!_overlay->showsBounds()); break;
        case KeyCode::Back: engine::Director::getInstance()->end(); break;
        default: break;
    }
    showStatus();
}

void SkeletonViewerScene::update(float dt) {
    Scene::update(dt);
    showStatus();
}

void SkeletonViewerScene::showStatus() {
    if (!_status) return;
    char line[256];
    if (_skeleton->isEmpty()) {
        std::snprintf(line, sizeof line, "the skeleton did not load (see the log)");
    } else {
        // The index is shown from one, as in "walk (2/5)  0.50 s  paused". snprintf cuts a long
        // name to fit the buffer.
        std::snprintf(line, sizeof line, "%s (%d/%zu)  %.2f s%s%s%s", _playing.c_str(), _index + 1,
                      _skeleton->getAnimationNames().size(),
                      static_cast<double>(_skeleton->getAnimationTime(0)), _paused ? "  paused" : "",
                      _overlay->showsBones() ? "  bones" : "", _overlay->showsBounds() ? "  bounds" : "");
    }
    _status->setString(line);
}

}  // namespace desktop

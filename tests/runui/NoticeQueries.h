// Queries on the run's notices for tests: which frame a sprite shows, the tracker column's
// text and icon, and the notice sprites on the run scene. Header-only, shared by the
// run-interface and world tests.
#pragma once

#include <string>
#include <vector>

#include "engine/content/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "run/QZGameScene.h"
#include "runui/QZUIManager.h"

namespace notices {

// True when `node` is a sprite showing the cached frame `frame`.
inline bool showsFrame(const engine::Node* node, const char* frame) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* cached = engine::SpriteFrameCache::shared().getSpriteFrameByName(frame);
    return sprite != nullptr && cached != nullptr && sprite->getSpriteFrame() == cached;
}

// The run scene's sprites showing `frame`, oldest first.
inline std::vector<engine::Sprite*> sceneSpritesShowing(const char* frame) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : QZGameScene::current()->getChildren())
        if (showsFrame(child, frame)) found.push_back(static_cast<engine::Sprite*>(child));
    return found;
}

// The run scene's children tagged `tag`, oldest first (they share one z-order).
inline std::vector<engine::Node*> sceneChildrenTagged(int tag) {
    std::vector<engine::Node*> found;
    for (engine::Node* child : QZGameScene::current()->getChildren())
        if (child->getTag() == tag) found.push_back(child);
    return found;
}

inline std::string trackerText() { return QZUIManager::current()->trackerLabel->getString(); }
inline bool trackerIconShows(const char* frame) {
    return showsFrame(QZUIManager::current()->trackerIcon, frame);
}

}  // namespace notices

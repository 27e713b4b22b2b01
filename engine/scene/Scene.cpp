/*
 * Builds the scene in two steps, construction then init, and sizes it from the visible rect the
 * director reports at that moment.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Factory.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene;
    return finishCreate(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    Director* director = Director::getInstance();
    _laidOutRect = Rect(director->getVisibleOrigin(), director->getVisibleSize());
    setContentSize(_laidOutRect.size);
    return true;
}

}  // namespace engine

// Scene: the root of a tree the director runs; a node as large as the visible area.
//
// It sits at (0,0) with anchor (0,0), so its space is world space: children placed at design
// points appear there.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    // Takes the visible size as content size.
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine

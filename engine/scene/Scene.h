// Scene: the root of a tree the director runs; a node as large as the visible area.
//
// It sits at (0,0) with anchor (0,0), so its space is world space: children placed at design
// points appear there. It keeps the visible rect it was made in: its layout is made for that
// rect, so the director shows it whole should the frame change under it.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    // Takes the visible size as content size and keeps the visible rect.
    bool init() override;
    // The visible rect (design points) when the scene was made.
    const Rect& getLaidOutRect() const { return _laidOutRect; }

protected:
    Scene() = default;

private:
    Rect _laidOutRect;
};

}  // namespace engine

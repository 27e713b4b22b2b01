#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : regions) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

void Atlas::pagePixel(const AtlasRegion& region, float u, float v, float& outX, float& outY) const {
    // Into the packed rectangle: its top edge lies this far below the original's top.
    float packedTop = region.originalHeight - region.offsetY - region.height;
    float px = u * region.originalWidth - region.offsetX;
    float py = v * region.originalHeight - packedTop;
    if (region.rotated) {
        // Turned a quarter clockwise: the upright top-left corner lies at the stored top-right.
        outX = region.x + (region.height - py);
        outY = region.y + px;
    } else {
        outX = region.x + px;
        outY = region.y + py;
    }
}

}  // namespace engine::skeleton

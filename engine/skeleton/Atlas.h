// Atlas: the pages and named regions of a texture atlas file.
//
// A region's `x, y` is its top-left corner in the page's pixels (rows downwards) and
// `width, height` its upright packed size; a rotated region is stored turned 90° clockwise,
// covering height × width of the page. A trimmed region sits inside its original image of
// `originalWidth × originalHeight` with its left edge at `offsetX` and its bottom edge at
// `offsetY` (y upwards, as the skeleton is). Regions never move once the atlas is read, so
// attachments keep plain pointers to them.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/content/Texture2D.h"

namespace engine::skeleton {

struct AtlasPage {
    std::string name;                   // the image file, relative to the atlas file
    float width = 0.0f, height = 0.0f;  // "size", 0 when not given
    RefPtr<Texture2D> texture;          // null until loaded, or when the image is missing
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float originalWidth = 0.0f, originalHeight = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    bool rotated = false;
    int index = -1;
};

class Atlas : public Ref {
public:
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // The first region named `name`, or null.
    const AtlasRegion* findRegion(const std::string& name) const;
    const Texture2D* textureOf(const AtlasRegion& region) const { return pages[region.page].texture.get(); }
    // The page pixel where the region's upright point (u, v) of its original image falls
    // (u rightwards, v downwards, both 0..1).
    void pagePixel(const AtlasRegion& region, float u, float v, float& outX, float& outY) const;
};

}  // namespace engine::skeleton

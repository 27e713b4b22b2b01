// SurfaceRenderer: what the glue asks of the renderer that draws on the phone's GL surface.
//
// The glue owns at most one. It calls, always on the GL thread:
// - `contextCreated` when a GL context is current on a new surface: the first one, and every
//   one after the platform destroyed the previous context (Android may do so whenever the
//   activity is paused). Every texture drawn before must be uploaded again from its file,
//   since the GPU objects went with the old context.
// - `contextLost` when the surface goes away: forget every GPU object without calling GL (the
//   context may already be gone), so nothing stale is drawn or deleted later.
// - `draw` once a frame while a context is current, with the director's draw list and the
//   fit of the design area onto the surface's pixels.
// Without a renderer the glue still steps the game and builds its draw list; nothing shows.
#pragma once

#include "engine/scene/DesignResolution.h"
#include "engine/scene/DrawList.h"

namespace android_glue {

class SurfaceRenderer {
public:
    virtual ~SurfaceRenderer() = default;

    virtual void contextCreated() = 0;
    virtual void contextLost() = 0;
    virtual void draw(const engine::DrawList& list, const engine::DesignResolution& fit) = 0;
};

}  // namespace android_glue

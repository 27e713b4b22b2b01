// GlesSurfaceRenderer: the phone's renderer for the glue, the GL ES 2 renderer of gles/ behind
// the SurfaceRenderer contract.
//
// Nothing is made when a context appears: the renderer makes its program, textures and glyph
// atlas lazily on the next draw. A lost context forgets every GL object without calling GL.
// Each draw fits the design area onto the surface's pixels as the director's fit says, through
// the same mapping the desktop window uses. GL thread only, with its context current for `draw`.
#pragma once

#include "android/SurfaceRenderer.h"
#include "gles/GlesRenderer.h"

namespace android_glue {

class GlesSurfaceRenderer : public SurfaceRenderer {
public:
    void contextCreated() override {}
    void contextLost() override { _renderer.releaseGpuResources(); }
    void draw(const engine::DrawList& list, const engine::DesignResolution& fit) override;

private:
    gles::GlesRenderer _renderer;
    bool _failureLogged = false;  // a shader that cannot be built is said once, not every frame
};

}  // namespace android_glue

/*
 * Draws the frame's list through the GL ES renderer, logging only the first failure.
 */
#include "android/GlesSurfaceRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/FrameMapping.h"
#include "gles/GlesFrameOf.h"

namespace android_glue {

void GlesSurfaceRenderer::draw(const engine::DrawList& list, const engine::DesignResolution& fit) {
    bool drawn = _renderer.render(list, gles::glesFrameOf(engine::FrameMapping::fromResolution(fit)));
    if (!drawn && !_failureLogged) engine::Log::error("GL ES cannot draw: its shader program was not built");
    // Once set it stays set, even if a later draw succeeds.
    _failureLogged = _failureLogged || !drawn;
}

}  // namespace android_glue

// SdlGlState: keeps the GL state SDL's "opengles2" renderer believes in across drawing of our own.
//
// SDL's renderer caches what it last set in GL (program, bound texture and buffers, blending,
// scissor, viewport, attribute arrays) and sets only what differs from the cache. The GL ES
// renderer draws into the same context between SDL's commands (--renderer gles, where SDL's
// renderer then draws the overlay and reads the screenshot), so it is bracketed by one of
// these: the constructor reads that state and the destructor puts it back. Needs the context
// current for its whole life. Main thread only.
#pragma once

#include <GLES2/gl2.h>

namespace desktop {

class SdlGlState {
public:
    static constexpr int kAttributes = 4;  // the vertex attributes SDL's renderer uses

    SdlGlState();
    ~SdlGlState();
    SdlGlState(const SdlGlState&) = delete;
    SdlGlState& operator=(const SdlGlState&) = delete;

private:
    GLint _program = 0;
    GLint _activeTexture = GL_TEXTURE0;
    GLint _texture = 0;
    GLint _arrayBuffer = 0;
    GLint _elementBuffer = 0;
    GLint _viewport[4] = {};
    GLint _scissorBox[4] = {};
    GLboolean _scissorTest = GL_FALSE;
    GLboolean _blend = GL_FALSE;
    GLint _blendSourceRgb = GL_ONE, _blendDestinationRgb = GL_ZERO;
    GLint _blendSourceAlpha = GL_ONE, _blendDestinationAlpha = GL_ZERO;
    GLint _blendEquationRgb = GL_FUNC_ADD, _blendEquationAlpha = GL_FUNC_ADD;
    GLfloat _clearColor[4] = {};
    GLint _attributeEnabled[kAttributes] = {};
};

}  // namespace desktop

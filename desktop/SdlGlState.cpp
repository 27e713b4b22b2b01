/*
 * Saves a fixed set of GL state on construction and puts it back on destruction, so the scope of
 * one object brackets foreign drawing. The values live only in the object, so nested objects
 * unwind correctly in reverse order. Both ends talk to whichever context is current, which must be
 * the same one.
 */
#include "desktop/SdlGlState.h"

namespace desktop {

SdlGlState::SdlGlState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &_program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &_activeTexture);
    // This query answers for the active texture unit only, so bindings on other units are not
    // kept.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &_texture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &_arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &_elementBuffer);
    glGetIntegerv(GL_VIEWPORT, _viewport);
    glGetIntegerv(GL_SCISSOR_BOX, _scissorBox);
    _scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    _blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &_blendSourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &_blendDestinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &_blendSourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &_blendDestinationAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &_blendEquationRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &_blendEquationAlpha);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, _clearColor);
    // Only the enable flags of the first kAttributes arrays are kept, not their pointers or
    // formats.
    for (GLuint i = 0; i < kAttributes; ++i)
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &_attributeEnabled[i]);
}

SdlGlState::~SdlGlState() {
    glUseProgram(static_cast<GLuint>(_program));
    // The unit must be selected before the texture is bound: glBindTexture acts on the active
    // unit, so the reverse order would put the saved texture on whichever unit the drawing left
    // active.
    glActiveTexture(static_cast<GLenum>(_activeTexture));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_texture));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(_arrayBuffer));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(_elementBuffer));
    glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    glScissor(_scissorBox[0], _scissorBox[1], _scissorBox[2], _scissorBox[3]);
    if (_scissorTest) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (_blend) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    // Factors and equations are restored even when blending is off, since GL keeps them apart from
    // the switch and they take effect at the next glEnable.
    glBlendFuncSeparate(static_cast<GLenum>(_blendSourceRgb), static_cast<GLenum>(_blendDestinationRgb),
                        static_cast<GLenum>(_blendSourceAlpha), static_cast<GLenum>(_blendDestinationAlpha));
    glBlendEquationSeparate(static_cast<GLenum>(_blendEquationRgb), static_cast<GLenum>(_blendEquationAlpha));
    glClearColor(_clearColor[0], _clearColor[1], _clearColor[2], _clearColor[3]);
    for (GLuint i = 0; i < kAttributes; ++i) {
        if (_attributeEnabled[i]) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
    }
}

}  // namespace desktop

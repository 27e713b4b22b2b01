// GlesProgram: the one shader program every command draws with.
//
// Vertices come in output pixels (y down), a texture coordinate (0..1), a straight-alpha tint
// and the bounds the coordinate is clamped to (an atlas frame's own texels); the fragment is
// the texel times the tint. Flat colours sample a white texel, so one
// program serves sprites, glyphs, shapes and triangles. `use` compiles and links on first use
// after construction or `releaseGpuResources` (the GL context was lost: its names are
// forgotten, not deleted, since they died with it). A build failure is logged once with GL's
// own message and `use` answers false until the next release. Needs a current GL ES 2 context.
#pragma once

#include <GLES2/gl2.h>

namespace gles {

class GlesProgram {
public:
    static constexpr GLuint kPositionAttribute = 0;
    static constexpr GLuint kTexCoordAttribute = 1;
    static constexpr GLuint kColorAttribute = 2;
    static constexpr GLuint kBoundsAttribute = 3;

    GlesProgram() = default;
    // Deletes the program (the context that made it must still be current).
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Makes the program current with the output's size in pixels; false when it cannot be built.
    bool use(float outputWidth, float outputHeight);
    void releaseGpuResources();

private:
    bool build();

    GLuint _program = 0;
    GLint _outputUniform = -1;
    bool _failed = false;
};

}  // namespace gles

/*
 * Compiles and links the shader pair that textures and tints the batched triangles. The first call
 * to use triggers build, and later calls only make the program current and set the output size. A
 * failed build is remembered, so it is logged once and not retried until releaseGpuResources
 * resets the state.
 */
#include "gles/GlesProgram.h"

#include <string>

#include "engine/base/Log.h"

namespace gles {

namespace {

constexpr const char* kLogTag = "gles";

// Maps y-down pixels to GL's y-up clip space: for an 800 by 600 output, (0, 0) becomes (-1, 1),
// (400, 300) the centre and (800, 600) becomes (1, -1).
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec4 a_bounds;
uniform vec2 u_output;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_bounds;
void main() {
    gl_Position = vec4(a_position.x / u_output.x * 2.0 - 1.0, 1.0 - a_position.y / u_output.y * 2.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_bounds = a_bounds;
}
)";

// Atlas coordinates need more than mediump's 10 bits where the phone has highp.
constexpr const char* kFragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_bounds;
void main() {
    gl_FragColor = texture2D(u_texture, clamp(v_texCoord, v_bounds.xy, v_bounds.zw)) * v_color;
}
)";

// The reported length includes the terminator. At least one byte is allocated so that an empty log
// is still a valid string, and returning through c_str drops the trailing zeros.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.c_str();
}

// Returns 0 after logging a failure, with the shader object already deleted, so the caller frees
// only non-zero results.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "the %s shader does not compile: %s",
                           type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlesProgram::~GlesProgram() {
    if (_program) glDeleteProgram(_program);
}

// Forgets the program without deleting it, as its context is gone. Clearing the failure flag gives
// the next context a fresh attempt.
void GlesProgram::releaseGpuResources() {
    _program = 0;
    _outputUniform = -1;
    _failed = false;
}

bool GlesProgram::use(float outputWidth, float outputHeight) {
    if (!_program && !_failed) _failed = !build();
    if (_failed) return false;
    glUseProgram(_program);
    // glUniform2f acts on the current program, so it must follow glUseProgram.
    glUniform2f(_outputUniform, outputWidth, outputHeight);
    return true;
}

bool GlesProgram::build() {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    // Both shaders are compiled before this test, so one attempt logs the errors of both;
    // whichever succeeded is freed here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bound locations take effect at the link, so these calls must come before it. GlesBatch
    // passes the same constants to its attribute pointers.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kBoundsAttribute, "a_bounds");
    glLinkProgram(program);
    glDeleteShader(vertex);  // freed with the program
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "the shader program does not link: %s",
                           infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    // Uniform locations exist only after a successful link.
    _outputUniform = glGetUniformLocation(program, "u_output");
    glUseProgram(program);
    // A sampler takes a texture unit, not a texture name. Unit 0 is active by default, which is
    // where the batch's glBindTexture then lands.
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return true;
}

}  // namespace gles

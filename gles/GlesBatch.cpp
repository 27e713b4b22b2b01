/*
 * Collects triangles in client memory and turns each run of equal state into one glDrawElements
 * call. A frame goes through begin, then setState before add or addFan, and a last flush, since
 * begin discards whatever is still pending. The stored texture, blend mode and scissor describe
 * the pending triangles and reach GL only inside flush.
 */
#include "gles/GlesBatch.h"

#include <cstddef>

#include "gles/GlesProgram.h"

namespace gles {

// Texture, blend mode and scissor carry over from the previous frame; only the geometry, the
// height and the counter restart.
void GlesBatch::begin(int outputHeight) {
    _vertices.clear();
    _indices.clear();
    _outputHeight = outputHeight;
    _drawCalls = 0;
}

// A new context may hand out the same texture names again, so the old one must not match in
// setState. The scissor becomes empty, and flush draws nothing until setState supplies a real box.
void GlesBatch::forget() {
    _vertices.clear();
    _indices.clear();
    _texture = 0;
    _blend = engine::BlendMode::Normal;
    _scissor = PixelBox{};
}

void GlesBatch::setState(GLuint texture, engine::BlendMode blend, const PixelBox& scissor) {
    if (texture == _texture && blend == _blend && scissor == _scissor) return;
    // Must run before the members change, because flush draws the pending triangles with them.
    flush();
    _texture = texture;
    _blend = blend;
    _scissor = scissor;
}

void GlesBatch::add(const GlesVertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                    std::size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxVertices) return;
    // With 65530 vertices pending, adding 10 would pass the limit, so the old ones are drawn first
    // and the new ones start at base 0. The base is therefore read after this line.
    if (_vertices.size() + vertexCount > kMaxVertices) flush();
    const auto base = static_cast<uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) _indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

void GlesBatch::addFan(const GlesVertex* vertices, std::size_t vertexCount) {
    if (vertexCount < 3 || vertexCount > kMaxVertices) return;
    if (_vertices.size() + vertexCount > kMaxVertices) flush();
    const auto base = static_cast<uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    // Five vertices at base 10 give the triangles (10, 11, 12), (10, 12, 13) and (10, 13, 14).
    for (std::size_t i = 1; i + 1 < vertexCount; ++i) {
        _indices.insert(_indices.end(),
                        {base, static_cast<uint16_t>(base + i), static_cast<uint16_t>(base + i + 1)});
    }
}

void GlesBatch::applyState() const {
    glBindTexture(GL_TEXTURE_2D, _texture);
    switch (_blend) {
        case engine::BlendMode::Normal:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case engine::BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case engine::BlendMode::Multiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case engine::BlendMode::Screen:
            glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    // GL measures the box from the bottom edge: with an output height of 1080, a box at y 100 and
    // 200 high starts at 780.
    glScissor(_scissor.x, _outputHeight - _scissor.y - _scissor.height, _scissor.width, _scissor.height);
}

void GlesBatch::flush() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    // An empty scissor box would hide everything, so the triangles are dropped without a GL call
    // or a count.
    if (_scissor.width > 0 && _scissor.height > 0) {
        applyState();
        // The vector may have reallocated since the last flush, so the attribute pointers are set
        // again for each draw.
        const auto* first = reinterpret_cast<const unsigned char*>(_vertices.data());
        constexpr GLsizei stride = sizeof(GlesVertex);
        glVertexAttribPointer(GlesProgram::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              first + offsetof(GlesVertex, x));
        glVertexAttribPointer(GlesProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              first + offsetof(GlesVertex, u));
        glVertexAttribPointer(GlesProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              first + offsetof(GlesVertex, color));
        glVertexAttribPointer(GlesProgram::kBoundsAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              first + offsetof(GlesVertex, bounds));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT,
                       _indices.data());
        ++_drawCalls;
    }
    _vertices.clear();
    _indices.clear();
}

}  // namespace gles

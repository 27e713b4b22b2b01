/*
 * Walks a draw list once per frame and turns its commands into coloured, textured vertices in
 * output pixels, handed to a batch. `render` sets the GL state and stores the frame and its
 * visible box, which the draw helpers then read. Quads and shape bodies go through `drawFan`,
 * while text and captions go through `drawLine`. A helper sets texture, blend and scissor on the
 * batch before adding geometry, and the final flush submits what is still pending.
 */
#include "gles/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Utf8.h"
#include "engine/content/FileReading.h"
#include "engine/content/Texture2D.h"
#include "engine/render/RadialSweep.h"
#include "engine/ui/FontCache.h"

namespace gles {

using engine::AffineTransform;
using engine::Color4B;
using engine::DrawCommand;
using engine::Rect;
using engine::Vec2;

namespace {

// Half on either side of the edge makes the band one pixel wide.
constexpr float kBorderHalfWidth = 0.5f;  // pixels
// Two triangles sharing the diagonal from corner 0 to corner 2, for corners listed around the
// outline.
constexpr uint16_t kQuadIndices[] = {0, 1, 2, 0, 2, 3};

GlesVertex vertexAt(const AffineTransform& toPixel, Vec2 point, Color4B color, float u = 0.0f, float v = 0.0f,
                    const TexelBounds& bounds = kWholeTexture) {
    Vec2 pixel = toPixel.apply(point);
    return GlesVertex{pixel.x, pixel.y, u, v, color, bounds};
}

// The texels of a frame whose source rect spans [x0, x1] × [y0, y1] texture pixels, inset by
// half a texel so linear filtering stays inside it (a frame thinner than a texel: its middle).
TexelBounds boundsOf(float x0, float y0, float x1, float y1, float width, float height) {
    // A span from 10 to 20 becomes 10.5 to 19.5. A span from 10 to 10.5 would cross over (10.5 and
    // 10), so both ends become 10.25.
    float left = x0 + 0.5f, right = x1 - 0.5f, top = y0 + 0.5f, bottom = y1 - 0.5f;
    if (left > right) left = right = (x0 + x1) * 0.5f;
    if (top > bottom) top = bottom = (y0 + y1) * 0.5f;
    return TexelBounds{left / width, top / height, right / width, bottom / height};
}

// The whole pixels covering `pixels`.
PixelBox boxCovering(const Rect& pixels) {
    // Rounds outwards so partly covered pixels are kept: 10.2 to 20.1 gives left 10 and width 11.
    // The max with 0 keeps a negative size from reaching the scissor.
    const int left = static_cast<int>(std::floor(pixels.getMinX()));
    const int top = static_cast<int>(std::floor(pixels.getMinY()));
    return PixelBox{left, top, std::max(0, static_cast<int>(std::ceil(pixels.getMaxX())) - left),
                    std::max(0, static_cast<int>(std::ceil(pixels.getMaxY())) - top)};
}

// Works on edges rather than sizes: {0, 0, 100, 100} with {80, 50, 40, 20} gives {80, 50, 20, 20}.
// Boxes that merely touch count as empty.
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return PixelBox{};
    return PixelBox{left, top, right - left, bottom - top};
}

}  // namespace

// `_batch` is declared before `_glyphs`, so it is built first and destroyed last, as the atlas's
// reference to it requires. The caption font is looked for once, here; a file that appears later
// is not noticed.
GlesRenderer::GlesRenderer() : _glyphs(_batch), _captionFontPresent(engine::isRegularFile(kCaptionFont)) {}

bool GlesRenderer::render(const engine::DrawList& list, const GlesFrame& frame) {
    const auto width = static_cast<int>(frame.outputPixels.width);
    const auto height = static_cast<int>(frame.outputPixels.height);
    // Without a program nothing is cleared or drawn, and the stored frame stays as it was.
    if (!_program.use(static_cast<float>(width), static_cast<float>(height))) return false;
    _frame = frame;
    // Cutting to the output as well keeps the box inside the viewport when the shown part rounds
    // outwards past its edge.
    _shown = intersect(boxCovering(frame.shownPixels), PixelBox{0, 0, width, height});
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor, which the previous frame left on; it must be off here or the
    // letterbox borders would keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kClearColor.r / 255.0f, kClearColor.g / 255.0f, kClearColor.b / 255.0f,
                 kClearColor.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    // With no buffer bound, GL takes attribute pointers and index pointers as addresses in client
    // memory, not offsets into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLuint attribute : {GlesProgram::kPositionAttribute, GlesProgram::kTexCoordAttribute,
                             GlesProgram::kColorAttribute, GlesProgram::kBoundsAttribute})
        glEnableVertexAttribArray(attribute);
    _batch.begin(height);
    for (const DrawCommand& command : list.commands()) {
        // This goes by the command's own alpha, so it also skips triangles whose vertices carry
        // their own colours.
        if (command.color.a == 0) continue;
        switch (command.kind) {
            case DrawCommand::Kind::Quad: drawQuad(command); break;
            case DrawCommand::Kind::Text: drawText(command); break;
            case DrawCommand::Kind::Shape: drawShape(command); break;
            case DrawCommand::Kind::Triangles: drawTriangles(list, command); break;
        }
    }
    _batch.flush();
    return true;
}

// Each part forgets its own GL names. The stored frame and visible box can stay, since the next
// successful `render` overwrites them.
void GlesRenderer::releaseGpuResources() {
    _program.releaseGpuResources();
    _textures.releaseGpuResources();
    _glyphs.releaseGpuResources();
    _batch.forget();
}

std::vector<uint8_t> GlesRenderer::readPixels(int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * height), topDown(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&topDown[row * y], &bottomUp[row * (height - 1 - y)], row);
    return topDown;
}

PixelBox GlesRenderer::scissorOf(const DrawCommand& command) const {
    // Nothing draws on a letterbox's borders: they are outside the screen the game knows.
    if (!command.clipped) return _shown;
    // The clip is mapped by the frame's transform alone, without the command's own, so it is taken
    // in design points and not in node space.
    return intersect(_shown, boxCovering(_frame.designToPixel.applyToRect(command.clip)));
}

void GlesRenderer::setState(const DrawCommand& command, GLuint texture, engine::BlendMode blend) {
    _batch.setState(texture, blend, scissorOf(command));
}

void GlesRenderer::drawQuad(const DrawCommand& command) {
    const Rect& r = command.rect;
    if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
    const AffineTransform toPixel = _frame.designToPixel * command.transform;
    const GlesTextureStore::Entry* image = nullptr;
    if (command.texture) {
        const GlesTextureStore::Entry& entry = _textures.textureFor(command.texture->getPath());
        // An entry without a texture leaves `image` null, which makes `drawFan` fall back to the
        // white texel and a flat colour.
        if (entry.texture) image = &entry;
    }
    float percent = 0.0f;
    bool clockwise = true;
    if (engine::RadialSweep::parseCaption(command.text, percent, clockwise)) {
        drawFan(command, engine::RadialSweep::fan(r, percent, clockwise), toPixel, image);
        return;
    }
    // Corners run around the outline from the top left, with y up in node space; a fan about the
    // first then covers the rectangle with two triangles.
    _points.assign({{r.getMinX(), r.getMaxY()},
                    {r.getMaxX(), r.getMaxY()},
                    {r.getMaxX(), r.getMinY()},
                    {r.getMinX(), r.getMinY()}});
    drawFan(command, _points, toPixel, image);
}

void GlesRenderer::drawFan(const DrawCommand& command, const std::vector<Vec2>& points,
                           const AffineTransform& toPixel, const GlesTextureStore::Entry* image) {
    // Fewer than three points enclose no area, so the batch state is not touched either.
    if (points.size() < 3) return;
    setState(command, image ? image->texture : _textures.white(), engine::BlendMode::Normal);
    _vertices.clear();
    TexelBounds bounds = kWholeTexture;
    if (image) {
        const Rect& source = command.textureRect;
        // The rect's size is that of the upright frame, so a rotated one swaps its spans: 30 x 50
        // occupies 50 x 30 texels in the atlas.
        const float spanX = command.textureRotated ? source.size.height : source.size.width;
        const float spanY = command.textureRotated ? source.size.width : source.size.height;
        bounds = boundsOf(source.origin.x, source.origin.y, source.origin.x + spanX, source.origin.y + spanY,
                          image->pixels.width, image->pixels.height);
    }
    for (Vec2 p : points) {
        float u = 0.0f, v = 0.0f;
        if (image) {
            Vec2 texel = engine::CommandLook::texelAt(command, p);
            // Texels become 0..1 coordinates by the size of the whole image, not of the frame:
            // texel 64 in an image 256 wide gives 0.25.
            u = texel.x / image->pixels.width;
            v = texel.y / image->pixels.height;
        }
        _vertices.push_back(vertexAt(toPixel, p, command.color, u, v, bounds));
    }
    _batch.addFan(_vertices.data(), _vertices.size());
}

void GlesRenderer::drawTriangles(const engine::DrawList& list, const DrawCommand& command) {
    const std::size_t first = command.firstVertex, count = command.vertexCount;
    // The ranges are checked against the pools before anything is read, so a bad command is
    // dropped whole.
    if (count == 0 || command.indexCount == 0 || first + count > list.vertices().size() ||
        command.firstIndex + command.indexCount > list.indices().size())
        return;
    const uint16_t* indices = list.indices().data() + command.firstIndex;
    for (uint32_t i = 0; i < command.indexCount; ++i) {
        // Indices count from the command's first vertex: with `firstVertex` 100 and four vertices,
        // index 3 means pooled vertex 103 and index 4 is refused.
        if (indices[i] >= count) return;  // a command naming vertices it does not own draws nothing
    }
    const GlesTextureStore::Entry* image = nullptr;
    if (command.texture) {
        const GlesTextureStore::Entry& entry = _textures.textureFor(command.texture->getPath());
        if (!entry.texture) return;  // an image that cannot be decoded: nothing of it shows
        image = &entry;
    }
    setState(command, image ? image->texture : _textures.white(), command.blend);
    _vertices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const engine::DrawVertex& v = list.vertices()[first + i];
        // The positions are already in world space, so the command's transform is not applied.
        Vec2 pixel = _frame.designToPixel.apply(v.position);
        float u = image ? v.texCoord.x / image->pixels.width : 0.0f;
        float t = image ? v.texCoord.y / image->pixels.height : 0.0f;
        _vertices.push_back(GlesVertex{pixel.x, pixel.y, u, t, v.color, kWholeTexture});
    }
    _batch.add(_vertices.data(), count, indices, command.indexCount);
}

void GlesRenderer::drawText(const DrawCommand& command) {
    if (command.text.empty() || command.fontFile.empty()) return;
    drawLine(command.text, command.fontFile, command.fontSize, command.rect,
             _frame.designToPixel * command.transform, command.color, scissorOf(command));
}

void GlesRenderer::drawLine(const std::string& text, const std::string& fontFile, float fontSize,
                            const Rect& line, const AffineTransform& toPixel, Color4B color,
                            const PixelBox& scissor) {
    engine::FontFace* face = engine::FontCache::shared().face(fontFile);
    if (!face || fontSize <= 0.0f) return;
    // At 12 points and 2.5 pixels per point the glyphs are rasterised at 30 pixels, and each glyph
    // pixel then spans 12 / 30 = 0.4 points.
    int pixelSize = static_cast<int>(std::lround(fontSize * _frame.pixelsPerPoint));
    pixelSize = std::clamp(pixelSize, GlesGlyphAtlas::kMinPixelSize, GlesGlyphAtlas::kMaxPixelSize);
    // Taken from the clamped size, so large text keeps its size in points: 200 points at scale 2
    // is rasterised at 256 instead of 400 and stretched by 200 / 256.
    const float pointsPerPixel = fontSize / static_cast<float>(pixelSize);
    const float baseline = line.getMaxY() - face->ascender(fontSize);
    float pen = line.getMinX();
    char32_t previous = 0;
    for (char32_t codepoint : engine::decodeUtf8(text)) {
        const float advance = face->advance(0, codepoint, fontSize);
        // If the plain advance is 10 and the advance after the previous character is 9, the pen
        // moves back 1 before this glyph is placed, and the full 10 is added after it.
        pen += face->advance(previous, codepoint, fontSize) - advance;  // the kerning with the previous
        previous = codepoint;
        const GlesGlyphAtlas::Glyph* glyph = _glyphs.glyph(fontFile, pixelSize, codepoint);
        if (glyph && glyph->visible) {
            const float left = pen + static_cast<float>(glyph->left) * pointsPerPixel;
            const float top = baseline + static_cast<float>(glyph->top) * pointsPerPixel;
            const float right = left + static_cast<float>(glyph->width) * pointsPerPixel;
            const float bottom = top - static_cast<float>(glyph->height) * pointsPerPixel;
            const TexelBounds& b = glyph->bounds;
            const GlesVertex corners[] = {vertexAt(toPixel, {left, top}, color, glyph->u0, glyph->v0, b),
                                          vertexAt(toPixel, {right, top}, color, glyph->u1, glyph->v0, b),
                                          vertexAt(toPixel, {right, bottom}, color, glyph->u1, glyph->v1, b),
                                          vertexAt(toPixel, {left, bottom}, color, glyph->u0, glyph->v1, b)};
            // Must follow the `glyph` call, which may create the texture or flush the batch and
            // restart the atlas.
            _batch.setState(_glyphs.getTexture(), engine::BlendMode::Normal, scissor);
            _batch.add(corners, 4, kQuadIndices, 6);
        }
        // Blank and failed glyphs move the pen too, so the rest of the line keeps its place.
        pen += advance;
    }
}

void GlesRenderer::drawShape(const DrawCommand& command) {
    const Rect& r = command.rect;
    if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
    const AffineTransform toPixel = _frame.designToPixel * command.transform;
    _points.assign({{r.getMinX(), r.getMaxY()},
                    {r.getMaxX(), r.getMaxY()},
                    {r.getMaxX(), r.getMinY()},
                    {r.getMinX(), r.getMinY()}});
    // `drawFan` leaves `_points` as it is, so the border loop can reuse the corners. It also sets
    // the batch state that the bands below are added under.
    drawFan(command, _points, toPixel, nullptr);

    // The border: a pixel-wide band along each edge, in output pixels.
    const Color4B& c = command.color;
    const Color4B shade = engine::CommandLook::borderOf(c);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 from = toPixel.apply(_points[i]), to = toPixel.apply(_points[(i + 1) % 4]);
        const Vec2 along = to - from;
        const float length = along.length();
        // A collapsed edge has no direction, and the next line would divide by zero.
        if (length <= 0.0f) continue;
        // For an edge from (0, 0) to (10, 0) the normal is (0, 10) * 0.05 = (0, 0.5), so the band
        // spans y from -0.5 to 0.5.
        const Vec2 normal = Vec2(-along.y, along.x) * (kBorderHalfWidth / length);
        const GlesVertex band[] = {{from.x + normal.x, from.y + normal.y, 0, 0, shade, kWholeTexture},
                                   {to.x + normal.x, to.y + normal.y, 0, 0, shade, kWholeTexture},
                                   {to.x - normal.x, to.y - normal.y, 0, 0, shade, kWholeTexture},
                                   {from.x - normal.x, from.y - normal.y, 0, 0, shade, kWholeTexture}};
        _batch.add(band, 4, kQuadIndices, 6);
    }

    if (command.text.empty() || !_captionFontPresent) return;
    engine::FontFace* face = engine::FontCache::shared().face(kCaptionFont);
    if (!face) return;
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t codepoint : engine::decodeUtf8(command.text)) {
        // Passing the previous character includes kerning, so the sum matches how far `drawLine`
        // moves its pen.
        width += face->advance(previous, codepoint, kCaptionSize);
        previous = codepoint;
    }
    const float height = face->lineHeight(kCaptionSize);
    // Only the centre goes through the command's transform. The line is then drawn with the
    // frame's transform alone, so a rotated or scaled shape does not turn or resize its caption.
    const Vec2 centre = command.transform.apply(Vec2(r.getMidX(), r.getMidY()));
    const Color4B ink = engine::CommandLook::captionInkOn(c);
    drawLine(command.text, kCaptionFont, kCaptionSize,
             Rect(centre.x - width * 0.5f, centre.y - height * 0.5f, width, height), _frame.designToPixel,
             ink, scissorOf(command));
}

}  // namespace gles

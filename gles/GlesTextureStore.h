// GlesTextureStore: the pixels of every image file the draw list names, as GL ES textures.
//
// The engine's textures carry a path and a size but no pixels; the first time a path is drawn
// its PNG is read through the content readers (so from the APK on a phone), decoded
// (engine/render/PngImage) and uploaded, linear-filtered and clamped at the edges (GL ES 2
// allows any size so). A file that cannot be decoded is
// remembered as such (one log line naming it, no retry every frame), and what shows it draws
// as flat colour, as on the desktop.
// Surface loss: on a phone the GL context dies with the surface and every texture name with
// it. `releaseGpuResources` forgets the names without deleting them (they are gone) and the
// next draw of each path decodes and uploads it again into the new context; files that could
// not be decoded are tried again then too. `clear` deletes the textures while the context
// lives. Also holds the 1×1 white texture flat colours sample. Main thread, current context.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"

namespace gles {

class GlesTextureStore {
public:
    struct Entry {
        GLuint texture = 0;  // 0 when the file could not be decoded or uploaded
        engine::Size pixels;
    };

    GlesTextureStore() = default;
    // Deletes the textures (the context that made them must still be current).
    ~GlesTextureStore() { clear(); }
    GlesTextureStore(const GlesTextureStore&) = delete;
    GlesTextureStore& operator=(const GlesTextureStore&) = delete;

    // The texture of the image at `fullPath`, decoded and uploaded on first use.
    const Entry& textureFor(const std::string& fullPath);
    // The white texel flat colours are drawn with.
    GLuint white();
    // Files decoded (or tried) so far, over every context.
    std::size_t getDecodeCount() const { return _decodes; }
    std::size_t getTextureCount() const { return _entries.size(); }
    // Deletes every texture (the context is current and stays).
    void clear();
    // The context is gone: forget every texture without deleting it.
    void releaseGpuResources();

private:
    Entry upload(const std::string& fullPath) const;

    std::unordered_map<std::string, Entry> _entries;
    GLuint _white = 0;
    std::size_t _decodes = 0;
};

// Makes a linear-filtered, edge-clamped RGBA texture of `width` × `height` from `rgba` (rows
// top-down; null leaves it undefined); 0 when GL refuses.
GLuint createRgbaTexture(int width, int height, const void* rgba);

}  // namespace gles

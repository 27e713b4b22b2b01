// TextureStore: the pixels of every image file the draw list names, as SDL textures.
//
// The engine's textures carry a path and a size but no pixels; the first time a path is drawn
// its PNG is decoded (PngImage) and uploaded, once per path for the store's life. A file that
// cannot be decoded is remembered as such: one log line naming it, no retry every frame, and
// the quads showing it draw as flat colour. The store owns its SDL textures and must go before
// the renderer it was made for. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

class TextureStore {
public:
    // An uploaded image: the texture (owned by the store) and its size in pixels.
    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the file could not be decoded
        engine::Size pixels;
    };

    // `renderer` is not owned and must outlive the store.
    explicit TextureStore(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture of the image at `fullPath`, decoded on first use; its `texture` is null when
    // the file is missing or not a usable PNG.
    const Entry& textureFor(const std::string& fullPath);
    // Files decoded (or tried) so far: one per distinct path.
    std::size_t getDecodeCount() const { return _decodes; }
    // Drops every texture (a later draw decodes again).
    void clear();

private:
    Entry upload(const std::string& fullPath) const;

    SDL_Renderer* _renderer;  // non-owning
    std::unordered_map<std::string, Entry> _entries;
    std::size_t _decodes = 0;
};

}  // namespace desktop

/*
 * Maps image paths to SDL textures, filling the map on first request and answering from it
 * afterwards. Failed uploads are stored too, as entries with a null texture, so a bad file costs
 * one attempt and one log line until the map is cleared.
 */
#include "desktop/TextureStore.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/PngImage.h"

namespace desktop {

namespace {

constexpr const char* kLogTag = "desktop";

}  // namespace

TextureStore::~TextureStore() { clear(); }

const TextureStore::Entry& TextureStore::textureFor(const std::string& fullPath) {
    auto found = _entries.find(fullPath);
    if (found != _entries.end()) return found->second;
    ++_decodes;
    // The returned reference survives later insertions, since unordered_map does not move its
    // elements, but clear() invalidates it.
    return _entries.emplace(fullPath, upload(fullPath)).first->second;
}

void TextureStore::clear() {
    for (auto& [path, entry] : _entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _entries.clear();
}

TextureStore::Entry TextureStore::upload(const std::string& fullPath) const {
    engine::PngImage image;
    std::string error;
    if (fullPath.empty() || !engine::PngImage::read(fullPath, image, &error)) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot draw the image \"%s\": %s",
                           fullPath.c_str(), fullPath.empty() ? "the texture has no file" : error.c_str());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.getWidth(), image.getHeight());
    // RGBA32 is four bytes a pixel, so a row of 64 pixels has a pitch of 256 bytes.
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.bytes().data(), image.getWidth() * 4) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot upload the image \"%s\": %s",
                           fullPath.c_str(), SDL_GetError());
        // Destroyed only after SDL_GetError was logged, as another SDL call could replace the
        // message.
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture,
            engine::Size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()))};
}

}  // namespace desktop

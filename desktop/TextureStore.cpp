#include "desktop/TextureStore.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "desktop/ImageReduction.h"
#include "desktop/PngImage.h"
#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr const char* kLogTag = "desktop";

}  // namespace

TextureStore::~TextureStore() { clear(); }

const TextureStore::Entry& TextureStore::textureFor(const std::string& fullPath) {
    auto found = _entries.find(fullPath);
    if (found != _entries.end()) return found->second;
    ++_decodes;
    return _entries.emplace(fullPath, upload(fullPath)).first->second;
}

void TextureStore::clear() {
    for (auto& [path, entry] : _entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _entries.clear();
}

void TextureStore::setReduction(float pixelsPerTexel) {
    float reduction =
        std::clamp(std::ceil(pixelsPerTexel / kReductionStep) * kReductionStep, kReductionStep, 1.0f);
    if (reduction == _reduction) return;
    clear();
    _reduction = reduction;
}

TextureStore::Entry TextureStore::upload(const std::string& fullPath) const {
    PngImage file;
    std::string error;
    if (fullPath.empty() || !PngImage::read(fullPath, file, &error)) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot draw the image \"%s\": %s",
                           fullPath.c_str(), fullPath.empty() ? "the texture has no file" : error.c_str());
        return {};
    }
    engine::Size pixels(static_cast<float>(file.getWidth()), static_cast<float>(file.getHeight()));
    PngImage image = _reduction < 1.0f ? reducedImage(file, _reduction) : std::move(file);
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.getWidth(), image.getHeight());
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.bytes().data(), image.getWidth() * 4) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot upload the image \"%s\": %s",
                           fullPath.c_str(), SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, pixels};
}

}  // namespace desktop

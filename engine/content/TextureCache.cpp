/*
 * Keeps one texture per resolved path, so different names for the same file share it. Adding,
 * finding and removing resolve the name through FileUtils first, so their keys agree.
 */
#include "engine/content/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    std::string error;
    Texture2D* texture = addImage(fileName, &error);
    if (!texture) Log::error("image %s: %s", fileName.c_str(), error.c_str());
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& fileName, std::string* error) {
    std::string path = FileUtils::shared().fullPathForFilename(fileName);
    if (path.empty()) {
        *error = "not found";
        return nullptr;
    }
    auto found = _textures.find(path);
    if (found != _textures.end()) return found->second;
    Texture2D* texture = Texture2D::createWithFile(path, error);
    // A failure is not remembered, so a later call tries the file again. Storing the texture keeps
    // it alive beyond its autorelease.
    if (texture) _textures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    std::string path = FileUtils::shared().fullPathForFilename(fileName);
    // A name that no longer resolves is tried as the key itself, which still matches when the
    // caller passes the full path.
    auto found = _textures.find(path.empty() ? fileName : path);
    return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    std::string path = FileUtils::shared().fullPathForFilename(fileName);
    _textures.erase(path.empty() ? fileName : path);
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine

// TextureCache: loads each image file once and hands out the same texture afterwards.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/content/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of `fileName` (resolved through FileUtils); null and one log line naming
    // the file when no image file answers.
    Texture2D* addImage(const std::string& fileName);
    // The same without the log line: `*error` says what was wrong (for callers that log one
    // line of their own).
    Texture2D* addImage(const std::string& fileName, std::string* error);
    // The cached texture of `fileName`, without loading; null when not loaded.
    Texture2D* getTextureForKey(const std::string& fileName) const;
    // Forgets one texture (sprites still showing it keep it alive).
    void removeTextureForKey(const std::string& fileName);
    void removeAllTextures();

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;  // by full path
};

}  // namespace engine

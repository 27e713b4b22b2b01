/*
 * Looks a path up in the map that owns the faces and loads it on a miss; callers get raw pointers,
 * which later insertions leave valid but `clear` ends.
 */
#include "engine/ui/FontCache.h"

namespace engine {

FontCache& FontCache::shared() {
    FontFace::openLibrary();
    static FontCache cache;
    return cache;
}

FontFace* FontCache::face(const std::string& fullPath) {
    auto it = _faces.find(fullPath);
    if (it != _faces.end()) return it->second.get();
    std::unique_ptr<FontFace> loaded = FontFace::load(fullPath);
    if (!loaded) return nullptr;
    ++_loads;
    FontFace* result = loaded.get();
    _faces.emplace(fullPath, std::move(loaded));
    return result;
}

}  // namespace engine

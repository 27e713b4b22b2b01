// FontCache: every font face the labels use, loaded once per file and kept for the process.
//
// Faces are found by full path (resolve names through FileUtils first). A file FreeType cannot
// read is not cached, so a later call tries again. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/FontFace.h"

namespace engine {

class FontCache {
public:
    static FontCache& shared();

    // The face of `fullPath`, loading it on first use; null when it cannot be read.
    FontFace* face(const std::string& fullPath);
    std::size_t loadedCount() const { return _faces.size(); }
    // Number of times a face was read from disk (each path once while it stays cached).
    std::size_t loadCount() const { return _loads; }
    void clear() { _faces.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<FontFace>> _faces;
    std::size_t _loads = 0;
};

}  // namespace engine

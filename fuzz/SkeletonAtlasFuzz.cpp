// Feeds arbitrary text to the atlas reader: it must refuse or accept without crashing, and an
// accepted atlas must answer page-pixel queries for every region.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/AtlasReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::RefPtr<engine::skeleton::Atlas> atlas = engine::skeleton::AtlasReader::read(text, &error);
    if (!atlas) return 0;
    for (const engine::skeleton::AtlasRegion& region : atlas->regions) {
        float x = 0, y = 0;
        atlas->pagePixel(region, 0.5f, 0.5f, x, y);
        if (atlas->findRegion(region.name) == nullptr) __builtin_trap();
        if (region.page < 0 || region.page >= static_cast<int>(atlas->pages.size())) __builtin_trap();
    }
    return 0;
}

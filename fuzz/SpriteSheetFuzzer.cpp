// The sprite-sheet reader on any property list: it never crashes, and a sheet is added whole or
// not at all. The input is the sheet's file, beside copies of the baked atlas images (and one
// of them as "sheet.png", the name a sheet without metadata looks for).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"
#include "fuzz/FuzzFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);  // the rejections are expected; the log is kept quiet
    const std::string& folder = fuzz::FuzzFolder::shared().path();
    for (const char* dir : {"", "UI"}) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(fs::path(BRONTAIL_FUZZ_ASSETS) / dir, ignored))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), folder + entry.path().filename().string());
    }
    fs::copy_file(fs::path(BRONTAIL_FUZZ_ASSETS) / "UI" / "QZStoreUI.png", folder + "sheet.png");
    engine::FileUtils::shared().setResourceRoot(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::FuzzFolder::shared().write("sheet.plist", data, size);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    bool added = cache.addSpriteFramesWithFile(path);
    if (added != cache.isSpriteFramesWithFileLoaded(path)) {
        std::fprintf(stderr, "the sheet's answer and the cache disagree\n");
        std::abort();
    }
    cache.removeAllSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
    engine::Log::clear();
    return 0;
}

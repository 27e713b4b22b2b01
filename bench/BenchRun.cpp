/*
 * Helpers that find the built assets from the program's own path and tell whether the run is over.
 */
#include "bench/BenchRun.h"

#include <filesystem>
#include <system_error>

#include "run/QZCHaracterManager.h"
#include "run/QZGameScene.h"

namespace bench {

std::string builtAssets() {
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    // From build/default/bench/brontail_bench this gives build/default/assets; an unreadable link
    // gives an empty string.
    return failed ? std::string() : (program.parent_path().parent_path() / "assets").string();
}

bool heroIsDead() {
    QZGameScene* run = QZGameScene::current();
    // A missing scene counts as dead, so its manager is not touched.
    return run == nullptr || run->characterManager->isCharacterDead;
}

}  // namespace bench

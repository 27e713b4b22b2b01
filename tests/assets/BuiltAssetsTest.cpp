/*
 * Points the shared file utilities at the assets folder and clears shared state around each test,
 * since the frame cache, skeleton cache and log outlive a single test. SetUp must run before the
 * helpers, which read through those shared objects, so a fixture that overrides it has to call
 * this one first.
 */
#include "tests/assets/BuiltAssetsTest.h"

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace assetstest {

namespace {
const char* const kSheets[] = {"QZGamePlayUI.plist", "UI/QZPauseReviveCommonUI.plist",
                               "UI/QZHomeStorySettingUI.plist", "UI/QZStoreUI.plist"};
}

void BuiltAssetsTest::SetUp() {
    const char* fromEnvironment = std::getenv("BRONTAIL_ASSETS");
    // Unset and empty both fall back to the build folder. The pointer is tested first because
    // getenv returns null for an unset name.
    const std::string root =
        fromEnvironment && *fromEnvironment ? fromEnvironment : BRONTAIL_BINARY_DIR "/assets";
    engine::FileUtils::shared().setResourceRoot(root);
    engine::FileUtils::shared().setSearchPaths({"IPAD", ""});
    engine::SpriteFrameCache::shared().removeAllSpriteFrames();
    engine::skeleton::SkeletonDataCache::shared().clear();
    engine::Log::clear();
}

void BuiltAssetsTest::TearDown() {
    engine::SpriteFrameCache::shared().removeAllSpriteFrames();
    engine::skeleton::SkeletonDataCache::shared().clear();
    engine::AutoreleasePool::shared().drain();
}

std::string BuiltAssetsTest::readAsset(const std::string& name) {
    return engine::FileUtils::shared().getStringFromFile(name);
}

void BuiltAssetsTest::loadAllSheets() {
    for (const char* sheet : kSheets) {
        EXPECT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) << sheet;
    }
}

engine::Size BuiltAssetsTest::frameSize(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    EXPECT_NE(frame, nullptr) << "no frame " << name;
    // EXPECT_NE does not leave the function, so a null frame still reaches this line.
    return frame ? frame->getOriginalSize() : engine::Size();
}

}  // namespace assetstest

// The device's APK reader itself (android/ApkAssets, built against the NDK's asset_manager.h),
// over the baked content through the stand-in asset manager: what it answers for files,
// folders and missing names, its bound, its heads (read on through short reads, which the
// header allows), and its hold on the Java asset manager (-Xcheck:jni says nothing).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "android/ApkAssets.h"
#include "engine/content/ContentSource.h"
#include "engine/content/FileReading.h"
#include "engine/services/JavaVMHolder.h"
#include "tests/phone/StandInAssetManager.h"
#include "tests/platform/TestJavaVM.h"

namespace {

using android_glue::ApkAssets;

std::string bakedAssets() {
    const char* assets = std::getenv("BRONTAIL_ASSETS");
    return assets ? assets : BRONTAIL_BINARY_DIR "/assets";
}

// A file that cannot be opened reads as an empty string here, so a test should check the size
// before it relies on the bytes.
std::string onDisk(const std::string& name) {
    std::ifstream in(bakedAssets() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ApkAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        JavaVM* vm = TestJavaVM::shared();
        ASSERT_NE(vm, nullptr);
        engine::jni::setJavaVM(vm);
        _env = TestJavaVM::env();
        jclass objectClass = _env->FindClass("java/lang/Object");
        _assetManager = _env->AllocObject(objectClass);
        _env->DeleteLocalRef(objectClass);
        // Serving comes before the install: until then AAssetManager_fromJava answers null for
        // every object.
        standin::StandInAssetManager::serve(_env, _assetManager, bakedAssets());
        ASSERT_TRUE(ApkAssets::install(_env, _assetManager));
    }
    void TearDown() override {
        // The reader goes first, because stopServing() frees the native manager that the reader
        // was installed over.
        engine::ContentSource::install(nullptr);  // lets go of the Java asset manager
        standin::StandInAssetManager::stopServing(_env);
        _env->DeleteLocalRef(_assetManager);
        // The VM's output is taken last, so complaints about the clean-up calls above are caught
        // too.
        EXPECT_EQ(TestJavaVM::takeOutput(), "") << "the VM's JNI checks complained";
    }

    static std::string inApk(const std::string& name) { return ApkAssets::kRoot + name; }

    JNIEnv* _env = nullptr;
    jobject _assetManager = nullptr;
};

TEST_F(ApkAssetsTest, FilesAreAnsweredFoldersAndMissingNamesAreNot) {
    struct Case {
        const char* name;
        bool isFile;
        const char* readError;  // "" when it reads
    };
    const Case cases[] = {
        {"Plist/PatternDetails.plist", true, ""},
        {"Plist", false, "no such asset in the APK"},
        {"Plist/", false, "no such asset in the APK"},
        {"Plist/NoSuch.plist", false, "no such asset in the APK"},
        {"", false, "no such asset in the APK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = inApk(c.name);
        EXPECT_EQ(engine::isRegularFile(path), c.isFile);
        // The old content must be replaced: had the read appended to it, the comparison with the
        // file on disk would fail.
        std::string bytes = "old", error;
        EXPECT_EQ(engine::readWholeFile(path, 1u << 20, &bytes, &error), c.isFile);
        // The error is compared for the successful case too, where it must still be empty.
        EXPECT_EQ(error, c.readError);
        if (c.isFile) {
            EXPECT_TRUE(bytes == onDisk(c.name));
        }
    }
}

TEST_F(ApkAssetsTest, ReadsKeepTheirBoundAndHeadsAreTheFirstBytes) {
    const std::string plist = onDisk("Plist/PatternDetails.plist");
    // This also stops the test when the file is missing on disk, and makes the 24-byte head below
    // a real part of the file.
    ASSERT_GT(plist.size(), 100u);
    std::string bytes, error;
    EXPECT_TRUE(engine::readWholeFile(inApk("Plist/PatternDetails.plist"), plist.size(), &bytes, &error));
    // The bound is inclusive: a limit equal to the file's size reads it, and one byte less refuses
    // it.
    EXPECT_FALSE(
        engine::readWholeFile(inApk("Plist/PatternDetails.plist"), plist.size() - 1, &bytes, &error));
    EXPECT_EQ(error, "larger than " + std::to_string(plist.size() - 1) + " bytes");

    EXPECT_TRUE(engine::readFileHead(inApk("Plist/PatternDetails.plist"), 24, &bytes, &error));
    EXPECT_EQ(bytes, plist.substr(0, 24));
    // Asking for 50 bytes too many must end at the end of the file and still count as success.
    EXPECT_TRUE(engine::readFileHead(inApk("Plist/PatternDetails.plist"), plist.size() + 50, &bytes, &error));
    EXPECT_EQ(bytes.size(), plist.size()) << "a head longer than the file is the whole file";
    EXPECT_TRUE(bytes == plist);
    EXPECT_FALSE(engine::readFileHead(inApk("Plist/NoSuch.plist"), 24, &bytes, &error));

    // A path outside the APK's root is no business of the reader's.
    EXPECT_EQ(engine::ContentSource::forPath(bakedAssets() + "/Plist/PatternDetails.plist"), nullptr);
    // The counterpart of the check above: the same file is claimed once its path starts with the
    // APK's root.
    EXPECT_NE(engine::ContentSource::forPath(inApk("Plist/PatternDetails.plist")), nullptr);
}

// SetUp has already installed a reader for the served object. A failed install must return false
// and leave that reader in place, not clear it.
TEST_F(ApkAssetsTest, AnObjectTheAssetManagerDoesNotStandForInstallsNothing) {
    jclass objectClass = _env->FindClass("java/lang/Object");
    jobject stranger = _env->AllocObject(objectClass);
    EXPECT_FALSE(ApkAssets::install(_env, stranger));
    EXPECT_NE(engine::ContentSource::forPath(inApk("Plist/PatternDetails.plist")), nullptr)
        << "the installed reader stays";
    _env->DeleteLocalRef(stranger);
    _env->DeleteLocalRef(objectClass);
}

}  // namespace

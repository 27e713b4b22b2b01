// The phone's whole path on this machine: the glue built as for a device (its APK reader
// compiled against the NDK's asset_manager.h and linked with the stand-in asset manager), its
// own GL ES renderer drawing on Mesa's EGL, and the game launched, played and drawn through the
// JNI natives the activity calls. Nothing of the content exists at the resource root
// "/android_asset/": every image, font and file the game reads must come through the asset
// manager, or the picture comes out without it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "android/ApkAssets.h"
#include "android/BrontailEngineNatives.h"
#include "desktop/DesktopWindow.h"
#include "desktop/DrawListRenderer.h"
#include "desktop/Screenshot.h"
#include "engine/content/ContentSource.h"
#include "engine/content/Texture2D.h"
#include "engine/render/FrameMapping.h"
#include "engine/render/PngImage.h"
#include "engine/scene/Director.h"
#include "engine/services/JavaVMHolder.h"
#include "tests/gles/EglOffscreen.h"
#include "tests/gles/ImageDifference.h"
#include "tests/phone/StandInAssetManager.h"
#include "tests/platform/TestJavaVM.h"
#include "tests/support/FreshGameState.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PngImage;

// The design's size, so sprites are drawn unscaled and the limits of the scene table
// (docs/GLES.md) apply: the home scene's and the run's.
constexpr int kWidth = 768;
constexpr int kHeight = 1212;
constexpr float kDensity = 2.0f;
constexpr jlong kFrameNanos = 16'666'667;
constexpr int kPixelThreshold = 48;
constexpr double kHomeMaxMean = 3.0;
constexpr double kHomeMaxShare = 0.005;
constexpr double kRunMaxMean = 2.0;
constexpr double kRunMaxShare = 0.0004;
// A frame whose images are missing is one colour (or a few shape placeholders on it); the
// home scene's art gives no colour more than a fifth of the pixels.
constexpr double kMaxShareOfOneColour = 0.5;

std::string bakedAssets() {
    const char* assets = std::getenv("BRONTAIL_ASSETS");
    return assets ? assets : BRONTAIL_BINARY_DIR "/assets";
}

// The share of the pixels that have the image's most common colour.
double shareOfCommonestColour(const PngImage& image) {
    std::map<uint32_t, int> counts;
    int most = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            engine::Color4B c = image.pixel(x, y);
            most = std::max(most, ++counts[(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b]);
        }
    return static_cast<double>(most) / (static_cast<double>(image.getWidth()) * image.getHeight());
}

class PhonePathTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::resetGameSingletons();
        JavaVM* vm = TestJavaVM::shared();
        ASSERT_NE(vm, nullptr);
        engine::jni::setJavaVM(vm);
        _env = TestJavaVM::env();
        jclass objectClass = _env->FindClass("java/lang/Object");
        _assetManager = _env->AllocObject(objectClass);
        _env->DeleteLocalRef(objectClass);
        ASSERT_NE(_assetManager, nullptr);
        standin::StandInAssetManager::serve(_env, _assetManager, bakedAssets());

        setenv("SDL_VIDEODRIVER", "dummy", 1);
        desktop::WindowSettings settings;
        settings.frame = engine::Size(kWidth, kHeight);
        settings.hidden = true;
        settings.softwareRenderer = true;
        std::string error;
        _window = desktop::DesktopWindow::open(settings, &error);
        ASSERT_NE(_window, nullptr) << error;
        _offscreen = glestest::EglOffscreen::create(kWidth, kHeight, &error);
        ASSERT_NE(_offscreen, nullptr) << error;
    }

    void TearDown() override {
        BRONTAIL_ENGINE_JNI(nativeSurfaceLost)(_env, nullptr);  // GL objects go while the context is there
        BRONTAIL_ENGINE_JNI(nativeQuit)(_env, nullptr);
        engine::ContentSource::install(nullptr);
        _offscreen.reset();
        _window.reset();
        SDL_Quit();
        standin::StandInAssetManager::stopServing(_env);
        if (_assetManager) _env->DeleteLocalRef(_assetManager);
        EXPECT_EQ(TestJavaVM::takeOutput(), "") << "the VM's JNI checks complained";
    }

    // nativeCreate as the activity calls it: the APK's assets from the top, the files folder.
    std::string create() {
        jstring root = _env->NewStringUTF("");
        jstring data = _env->NewStringUTF(_data.path().c_str());
        jstring failure = BRONTAIL_ENGINE_JNI(nativeCreate)(_env, nullptr, _assetManager, root, data, kWidth,
                                                            kHeight, kDensity);
        std::string text;
        if (failure) {
            const char* chars = _env->GetStringUTFChars(failure, nullptr);
            text = chars;
            _env->ReleaseStringUTFChars(failure, chars);
            _env->DeleteLocalRef(failure);
        }
        _env->DeleteLocalRef(root);
        _env->DeleteLocalRef(data);
        return text;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            _clock += kFrameNanos;
            ASSERT_TRUE(BRONTAIL_ENGINE_JNI(nativeDrawFrame)(_env, nullptr, _clock));
        }
    }
    void seconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A finger down and up at a design point: the surface is the design's size, y down.
    void tap(float x, float y) {
        BRONTAIL_ENGINE_JNI(nativeTouchDown)(_env, nullptr, 0, x, kHeight - y);
        BRONTAIL_ENGINE_JNI(nativeTouchUp)(_env, nullptr, 0, x, kHeight - y);
    }

    std::string runningScene() {
        jstring name = BRONTAIL_ENGINE_JNI(nativeRunningScene)(_env, nullptr);
        const char* chars = _env->GetStringUTFChars(name, nullptr);
        std::string text = chars;
        _env->ReleaseStringUTFChars(name, chars);
        _env->DeleteLocalRef(name);
        return text;
    }

    // The last frame the glue drew against the SDL renderer's picture of the same draw list,
    // and what must hold of it: its images and fonts read through the asset manager.
    void expectDrawnAsOnTheDesktop(const char* name, double maxMean, double maxShare) {
        SCOPED_TRACE(name);
        engine::Director* director = engine::Director::getInstance();
        const engine::DrawList& list = director->getDrawList();
        ASSERT_FALSE(list.commands().empty());
        const PngImage drawn = _offscreen->capture();
        const auto readByThePhone = standin::StandInAssetManager::opened();  // before the SDL renderer reads

        desktop::DrawListRenderer sdl(_window->getRenderer());
        sdl.render(list, engine::FrameMapping::fromResolution(director->getDesignResolution(),
                                                              engine::Size(kWidth, kHeight)));
        PngImage expected;
        std::string error;
        ASSERT_TRUE(desktop::Screenshot::capture(_window->getRenderer(), expected, &error)) << error;

        const auto difference = glestest::ImageDifference::between(expected, drawn, kPixelThreshold);
        const double commonest = shareOfCommonestColour(drawn);
        std::printf(
            "%s: mean difference %.3f, %.3f%% of pixels past %d beyond a shift; %.1f%% of one colour\n", name,
            difference.meanAbsolute, difference.differingShare * 100.0, kPixelThreshold, commonest * 100.0);
        const bool alike = difference.meanAbsolute <= maxMean && difference.differingShare <= maxShare &&
                           commonest <= kMaxShareOfOneColour;
        if (!alike || std::getenv("BRONTAIL_GLES_KEEP_IMAGES")) {
            const fs::path folder = fs::path(BRONTAIL_BINARY_DIR) / "phone-diffs";
            fs::create_directories(folder);
            const std::string stem = (folder / name).string();
            expected.write(stem + "-sdl.png", nullptr);
            drawn.write(stem + "-phone.png", nullptr);
            difference.diff.write(stem + "-diff.png", nullptr);
        }
        EXPECT_LE(commonest, kMaxShareOfOneColour)
            << "the frame is nearly one colour: its images are missing";
        EXPECT_LE(difference.meanAbsolute, maxMean);
        EXPECT_LE(difference.differingShare, maxShare);

        // Every image the frame draws was read whole from the APK by the phone's renderer (the
        // engine reads only an image's header, streamed), and every font twice: by the layout
        // and by the renderer's glyphs.
        const std::string root = android_glue::ApkAssets::kRoot;
        std::map<std::string, int> wholeReads;  // asset name -> whole reads it takes at least
        for (const engine::DrawCommand& command : list.commands()) {
            if (command.texture && !command.texture->getPath().empty())
                wholeReads[command.texture->getPath()] = 1;
            if (command.kind == engine::DrawCommand::Kind::Text && !command.fontFile.empty())
                wholeReads[command.fontFile] = 2;
        }
        ASSERT_GT(wholeReads.size(), 1u);
        for (const auto& [file, atLeast] : wholeReads) {
            ASSERT_EQ(file.compare(0, root.size(), root), 0) << file << " lies outside the APK";
            const auto found = readByThePhone.find(file.substr(root.size()));
            EXPECT_TRUE(found != readByThePhone.end() && found->second.whole >= atLeast)
                << file << " was not read from the APK by the phone's renderer";
        }
    }

    JNIEnv* _env = nullptr;
    jobject _assetManager = nullptr;
    testsupport::TempDir _data;
    jlong _clock = 1'000'000'000;
    std::unique_ptr<desktop::DesktopWindow> _window;
    std::unique_ptr<glestest::EglOffscreen> _offscreen;
};

TEST_F(PhonePathTest, TheHomeSceneAndARunAreDrawnFromTheApkAsTheDesktopDrawsThem) {
    ASSERT_EQ(create(), "");
    BRONTAIL_ENGINE_JNI(nativeSurfaceCreated)(_env, nullptr);
    BRONTAIL_ENGINE_JNI(nativeSurfaceChanged)(_env, nullptr, kWidth, kHeight);
    frames(1);
    EXPECT_EQ(runningScene(), "QZLoadingScreen");
    // The splash, then the home scene with a first launch's permission popup, closed by Back,
    // and the entrance effects over.
    seconds(2.1);
    ASSERT_EQ(runningScene(), "QZHomeScene");
    BRONTAIL_ENGINE_JNI(nativeBackPressed)(_env, nullptr);
    seconds(1.5);
    expectDrawnAsOnTheDesktop("home", kHomeMaxMean, kHomeMaxShare);

    // Play, a second of running, then a leap in flight.
    tap(384, 300);
    seconds(1);
    ASSERT_EQ(runningScene(), "QZGameScene");
    tap(384, 606);
    frames(12);
    expectDrawnAsOnTheDesktop("run", kRunMaxMean, kRunMaxShare);
}

TEST_F(PhonePathTest, AnObjectThatIsNoAssetManagerIsRefused) {
    jclass objectClass = _env->FindClass("java/lang/Object");
    jobject stranger = _env->AllocObject(objectClass);
    jstring root = _env->NewStringUTF("");
    jstring data = _env->NewStringUTF(_data.path().c_str());
    jstring failure =
        BRONTAIL_ENGINE_JNI(nativeCreate)(_env, objectClass, stranger, root, data, kWidth, kHeight, kDensity);
    ASSERT_NE(failure, nullptr);
    const char* chars = _env->GetStringUTFChars(failure, nullptr);
    EXPECT_STREQ(chars, "the asset manager cannot be read");
    _env->ReleaseStringUTFChars(failure, chars);
    EXPECT_FALSE(BRONTAIL_ENGINE_JNI(nativeDrawFrame)(_env, nullptr, _clock));
    for (jobject local : {static_cast<jobject>(failure), static_cast<jobject>(root),
                          static_cast<jobject>(data), stranger, static_cast<jobject>(objectClass)})
        _env->DeleteLocalRef(local);
}

}  // namespace

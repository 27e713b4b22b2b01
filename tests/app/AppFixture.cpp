/*
 * Returns the engine's process-wide objects to a known start around each test, and turns the calls
 * recorded by the Java doubles into events. The Java fixture builds on the plain one: it sets the
 * engine up first, then installs the shared VM, and on the way out checks for leftovers before
 * undoing both. The VM is withdrawn last, so the engine's reset can still reach it.
 */
#include "tests/app/AppFixture.h"

#include "app/QZMainDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/Clock.h"
#include "engine/services/JavaVMHolder.h"
#include "engine/services/SettingsStore.h"
#include "tests/platform/TestJavaVM.h"
#include "tests/support/FreshGameState.h"

namespace {

constexpr const char* kMapEventCall = "TolmekAnalytics.TDMapLogEvent(";
constexpr const char* kPlainEventCall = "TolmekAnalytics.logEvent(";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "Prefix(name, rest)" -> {name, rest}.
SentEvent parseCall(const std::string& call, std::size_t prefixLength, bool plain) {
    // The extra 1 drops the closing parenthesis. Only the first ", " splits, so
    // "Splash_Screen_Abandon, NULL, NULL" gives that name and the attributes "NULL, NULL".
    std::string inside = call.substr(prefixLength, call.size() - prefixLength - 1);
    std::size_t comma = inside.find(", ");
    SentEvent event;
    event.name = inside.substr(0, comma);
    event.attributes = comma == std::string::npos ? "" : inside.substr(comma + 2);
    event.plain = plain;
    return event;
}

}  // namespace

void AppFixture::SetUp() { freshEngine(); }

void AppFixture::TearDown() {
    engine::Director::getInstance()->reset();
    engine::Clock::useSystemClock();
}

void AppFixture::freshEngine() {
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::shared().drain();
    // Counts through the whole process, so a second call within one test opens a new file and does
    // not read back the first one's settings.
    static int storeNumber = 0;
    engine::SettingsStore::shared().openFile(
        folder.file("settings" + std::to_string(++storeNumber) + ".plist"));
    engine::Log::clear();
    engine::AudioPlayer::setBackend(nullptr);
    engine::Clock::setManualTime(kStartClock);
    testsupport::resetGameSingletons();
}

engine::HeadlessAudioBackend& AppFixture::audio() {
    // Valid only while the headless backend is installed; a test that sets another must not call
    // this.
    return static_cast<engine::HeadlessAudioBackend&>(engine::AudioPlayer::backend());
}

std::vector<std::string> AppFixture::logLines(const std::string& tag) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Log::lines())
        if (line.tag == tag) lines.push_back(line.text);
    return lines;
}

void JavaEventsFixture::SetUp() {
    AppFixture::SetUp();
    JavaVM* vm = TestJavaVM::shared();
    ASSERT_NE(vm, nullptr);
    engine::jni::setJavaVM(vm);
    JavaDoubles::reset();
    // Discards earlier output, so that TearDown() judges only this test's.
    TestJavaVM::takeOutput();
}

void JavaEventsFixture::TearDown() {
    if (JNIEnv* env = TestJavaVM::env()) {
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        // Cleared before the doubles are reset, because most JNI calls are not allowed while an
        // exception is pending.
        env->ExceptionClear();
    }
    JavaDoubles::reset();
    EXPECT_EQ(TestJavaVM::takeOutput(), "") << "the VM's JNI checks complained";
    AppFixture::TearDown();
    engine::jni::setJavaVM(nullptr);
}

std::vector<SentEvent> JavaEventsFixture::takeEvents() {
    std::vector<SentEvent> events;
    // Taking the calls empties the record; those matching neither prefix are dropped.
    for (const std::string& call : JavaDoubles::takeCalls()) {
        if (startsWith(call, kMapEventCall))
            events.push_back(parseCall(call, std::string(kMapEventCall).size(), false));
        else if (startsWith(call, kPlainEventCall))
            events.push_back(parseCall(call, std::string(kPlainEventCall).size(), true));
    }
    return events;
}

std::vector<std::string> JavaEventsFixture::namesOf(const std::vector<SentEvent>& events) {
    std::vector<std::string> names;
    for (const SentEvent& event : events) names.push_back(event.plain ? "plain:" + event.name : event.name);
    return names;
}

// AppFixture: a test of the application object on a fresh engine and a fresh installation.
//
// Before each test: no scene runs and no drawing surface exists (the director is reset), the
// settings store is a new file in a temporary folder, the log, the kit and the audio player
// start empty, the clock is a manual one standing at kStartClock, and the registry holds its
// initial values. After each test the engine is reset again and the system clock restored.
//
// JavaEventsFixture adds the shared test VM with the Java doubles, so every analytics event
// the game sends is recorded by the Java side: `takeEvents()` returns them in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/HeadlessAudioBackend.h"
#include "tests/support/TempDir.h"

class AppFixture : public testing::Test {
protected:
    static constexpr double kStartClock = 1700000000.0;  // seconds since the epoch

    void SetUp() override;
    void TearDown() override;

    // The director, settings and registry back to their initial state (between launches).
    void freshEngine();
    static engine::HeadlessAudioBackend& audio();
    // The log lines written under `tag`.
    static std::vector<std::string> logLines(const std::string& tag);

    testsupport::TempDir folder;
};

// One event as the Java side received it.
struct SentEvent {
    std::string name;
    std::string attributes;  // TDMapLogEvent's attribute string; "a, b" for a plain event
    bool plain = false;      // sent through logEventOne
};

class JavaEventsFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The analytics events sent since the last call, in order.
    static std::vector<SentEvent> takeEvents();
    // The names of `events`, plain events written "plain:" + name.
    static std::vector<std::string> namesOf(const std::vector<SentEvent>& events);
};

// JavaBridgeFixture: a test that runs the bridge against the shared test VM.
//
// Each test starts with the VM handed to the engine, a fresh settings file, an empty log and
// doubles that have recorded nothing and answer nothing (false, 0, ""); each ends checking
// that no Java exception was left pending on the test's thread and that the VM's JNI checks
// printed nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ScopedSettingsFile.h"
#include "tests/platform/TestJavaVM.h"

class JavaBridgeFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The recorded calls, leaving out the session getters every analytics event reads.
    static std::vector<std::string> takeCallsButGetters();
    // The log lines written under `tag` since the test began.
    static std::vector<std::string> logLines(const char* tag);

    ScopedSettingsFile settingsFile;
};

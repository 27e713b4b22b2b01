// The native entry point: one log line naming it, one application object for the process.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/NativeEntry.h"
#include "app/QZApplication.h"
#include "tests/app/AppFixture.h"

namespace {

class NativeEntryTest : public AppFixture {
protected:
    void TearDown() override {
        // The release runs before the base teardown, so an assertion that ends the test early
        // leaves no application object for the next one.
        brontail_main_release();
        AppFixture::TearDown();
    }
};

TEST_F(NativeEntryTest, LogsItselfAndMakesTheOneApplicationObject) {
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    brontail_main_init(nullptr);
    // The cast gives null for a missing object and for one of another class, so the single
    // assertion covers both.
    auto* application = dynamic_cast<QZApplication*>(engine::Application::getInstance());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(logLines("main"), (std::vector<std::string>{"brontail_main_init"}));

    brontail_main_init(nullptr);
    EXPECT_EQ(engine::Application::getInstance(), application) << "a second call keeps the object";

    brontail_main_release();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace

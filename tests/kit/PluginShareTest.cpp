/*
 * Checks which share states reach the registered listeners, and in what order, as the kit's clock
 * is stepped by hand. Recorders collect the states, and one of them can unregister another from
 * inside its own callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/CallLog.h"
#include "kit/Kit.h"
#include "kit/PluginShare.h"

namespace {

// Records the states it hears; may remove another listener when it hears one.
class StateRecorder : public kit::ShareListener {
public:
    std::vector<kit::ShareState> states;
    kit::ShareListener* removeOnReport = nullptr;  // non-owning
    void onShareState(const kit::ShareResponse& response) override {
        states.push_back(response.state);
        if (removeOnReport) kit::PluginShare::removeListener(removeOnReport);
    }
};

class PluginShareTest : public testing::Test {
protected:
    void SetUp() override {
        kit::reset();
        kit::PluginShare::init();
    }
    void TearDown() override { kit::reset(); }
};

TEST_F(PluginShareTest, EveryListenerHearsBeginThenTheOutcome) {
    StateRecorder a, b;
    kit::PluginShare::addListener(&a);
    kit::PluginShare::addListener(&b);
    // A repeated registration must not count: the listener total stays at 2, and a hears each
    // state once.
    kit::PluginShare::addListener(&a);
    EXPECT_EQ(kit::PluginShare::listenerCount(), 2u);
    kit::PluginShare::setShareDelay(0.3f);
    kit::PluginShare::setShareOutcome(kit::ShareOutcome::Cancelled);
    kit::PluginShare::share({"text", "title", "link", "image"});
    kit::advance(0.0f);
    // The zero step delivers Begin alone, since the outcome still has the 0.3 s delay to wait out.
    EXPECT_EQ(a.states, std::vector<kit::ShareState>{kit::ShareState::Begin});
    kit::advance(0.3f);
    std::vector<kit::ShareState> expected{kit::ShareState::Begin, kit::ShareState::Cancelled};
    EXPECT_EQ(a.states, expected);
    EXPECT_EQ(b.states, expected);
    EXPECT_EQ(kit::CallLog::count("share.share"), 1u);
}

TEST_F(PluginShareTest, AListenerRemovedDuringAReportIsNotCalled) {
    StateRecorder first, second;
    first.removeOnReport = &second;
    kit::PluginShare::addListener(&first);
    kit::PluginShare::addListener(&second);
    kit::PluginShare::share({});
    kit::advance(0.0f);
    // With no delay set, one zero step brings both Begin and the outcome. The second listener is
    // removed during Begin, before its turn, so it hears neither.
    EXPECT_EQ(first.states.size(), 2u);
    EXPECT_TRUE(second.states.empty());
    EXPECT_EQ(kit::PluginShare::listenerCount(), 1u);
}

}  // namespace

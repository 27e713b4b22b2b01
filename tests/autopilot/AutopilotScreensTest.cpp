// The autopilot against hand-built single screens: every obstacle kind on each wall at each
// height, met at the run's first speeds, from the left wall. The real game says whether the
// hero lived; the autopilot says whether it found a safe timing. They must agree: it lives
// through every screen it finds a plan for, and reports (no plan) every screen that kills it.
// Every obstacle alone is survivable; two ad boards at one height close the shaft and are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/sim/PatternFileCheck.h"
#include "tools/sim/SimRun.h"
#include "tools/sim/WorkerPool.h"

namespace {

struct Screen {
    std::string name;
    sim::PatternScreen slots;
    bool survivable;
};

sim::PatternScreen emptyScreen() {
    sim::PatternScreen screen;
    for (std::string& slot : screen.slots) slot = sim::kEmptySlot;
    return screen;
}

std::vector<Screen> screens() {
    std::vector<Screen> table;
    for (const char* code : {"OS_AB", "OS_BL", "OS_MK", "OS_SP", "OS_FP", "OS_CR", "OS_AT", "OS_VL"})
        for (int slot = 0; slot < 6; ++slot) {
            Screen screen{std::string(code) + " " + sim::kSlotNames[slot], emptyScreen(), true};
            screen.slots.slots[slot] = code;
            table.push_back(screen);
        }
    Screen closed{"OS_AB both walls at the bottom", emptyScreen(), false};
    closed.slots.slots[0] = closed.slots.slots[1] = "OS_AB";
    table.push_back(closed);
    return table;
}

TEST(AutopilotScreensTest, LivesThroughWhatItCanPlanAndReportsWhatItCannot) {
    testsupport::TempDir folder;
    const std::vector<Screen> table = screens();
    sim::WorkerPool pool;
    auto answers = pool.run(
        table.size(),
        [&](std::size_t index) {
            const std::string file = folder.file("screen" + std::to_string(index) + ".plist");
            // Two empty screens first, so the hero stands still when the screen arrives.
            sim::Pattern pattern{emptyScreen(), table[index].slots};
            folder.write("screen" + std::to_string(index) + ".plist", sim::patternFileWith(pattern));
            sim::RunConfig config;
            config.seed = 7;
            config.patternFile = file;
            config.assetsFolder = BRONTAIL_BINARY_DIR "/assets";
            config.highScore = 100000000;
            config.autopilot.collectPrizes = false;
            config.stopAtScreen = 6;
            config.stopAtFirstDeath = true;
            sim::RunResult result;
            std::string error;
            if (!sim::playRun(config, result, error)) return "error " + error;
            return std::string(result.died ? "died " : "lived ") + std::to_string(result.record.hopeless) +
                   " " + result.record.cause;
        },
        [](std::size_t, const std::string& why) { return "error " + why; });
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name + ": " + answers[i]);
        ASSERT_NE(answers[i].rfind("error", 0), 0u);
        const bool died = answers[i].rfind("died", 0) == 0;
        const bool reported = std::stol(answers[i].substr(answers[i].find(' ') + 1)) > 0;
        EXPECT_EQ(died, !table[i].survivable);
        EXPECT_EQ(reported, died) << "the autopilot's verdict and the game's disagree";
    }
}

}  // namespace

// The main of every test program: silences the log's stderr echo (tests read the recorder).
#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::setEchoToStderr(false);
    return RUN_ALL_TESTS();
}

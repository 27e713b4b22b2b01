// The pattern override on any bytes: loading never crashes, and a file that is not whole leaves
// the run with the shipped patterns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "fuzz/FuzzFolder.h"
#include "run/QZPatternFile.h"

namespace {

QZPatternFile::Contents gShipped;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);  // the rejections are expected; the log is kept quiet
    engine::FileUtils::shared().setResourceRoot(BRONTAIL_FUZZ_ASSETS);
    engine::FileUtils::shared().setWritablePath(fuzz::FuzzFolder::shared().path());
    gShipped = QZPatternFile::load();
    if (gShipped.patternDetails.empty()) {
        std::fprintf(stderr, "the shipped pattern file is not under %s\n", BRONTAIL_FUZZ_ASSETS);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzFolder::shared().write("PatternDetails.plist", data, size);
    QZPatternFile::Contents contents = QZPatternFile::load();
    bool fellBack = contents.loadedFrom == QZPatternFile::kLoadedShipped;
    if (fellBack && contents.patternDetails != gShipped.patternDetails) {
        std::fprintf(stderr, "a rejected override did not leave the shipped patterns\n");
        std::abort();
    }
    engine::Log::clear();
    return 0;
}

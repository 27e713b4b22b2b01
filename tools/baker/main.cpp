// brontail-baker: bakes the content sources into the assets folder.
//
//   brontail-baker --frames <frames.txt> [--art <folder>] [--sounds <sounds.txt>]
//                  --out <assets folder> [--stamp <file>] [--contact <folder>]
// --art names the folder of drawing sources (*.art) the frames whose shape is art are drawn
// from; --contact also writes one review picture per sheet there (a labelled grid of frames).
// Exit status 0 when everything was written; 1 with "file:line: what is wrong" on stderr when
// a source is malformed (nothing is written then); 2 for a wrong command line.
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "tools/baker/ArtPainter.h"
#include "tools/baker/Baker.h"

namespace {

constexpr const char* kUsage =
    "usage: brontail-baker --frames <frames.txt> [--art <folder>] [--sounds <sounds.txt>] --out <folder>\n"
    "                      [--stamp <file>] [--contact <folder>]\n";

bool parseArguments(int argc, char** argv, baker::BakeOptions& options) {
    const std::pair<const char*, std::string*> kFlags[] = {
        {"--frames", &options.framesFile},     {"--art", &options.artFolder},
        {"--contact", &options.contactFolder}, {"--sounds", &options.soundsFile},
        {"--out", &options.outputFolder},      {"--stamp", &options.stampFile}};
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string* target = nullptr;
        for (const auto& [flag, field] : kFlags) {
            if (std::string(argv[i]) == flag) target = field;
        }
        if (!target) return false;
        *target = argv[i + 1];
    }
    return argc % 2 == 1 && !options.framesFile.empty() && !options.outputFolder.empty();
}

}  // namespace

int main(int argc, char** argv) {
    baker::BakeOptions options;
    if (!parseArguments(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string errors;
    const int status = baker::Baker().run(options, errors);
    baker::ArtPainter::releaseCaches();
    if (status != 0) {
        std::fprintf(stderr, "%s\n", errors.c_str());
        return status;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("brontail-baker: baked %s in %lld ms\n", options.outputFolder.c_str(),
                static_cast<long long>(ms.count()));
    return 0;
}

// brontail-driver: the headless driver.
//
// For now it boots the director with the game's design resolution, runs an empty scene for a
// few frames and prints one JSON status line. It grows into the scripted driver of the whole
// game (taps, Back presses, background and foreground, state dumps).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1212.0f;
constexpr int kDefaultFrames = 3;
constexpr int kMaxFrames = 1000000;

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: brontail-driver [--frames N] [--help]\n"
                 "\n"
                 "Boots the engine headless with the 768x1212 design resolution, runs an empty\n"
                 "scene for N frames of 1/60 s (default %d) and prints one JSON status line:\n"
                 "  {\"sceneRunning\":true,\"framesStepped\":N,\"simulatedTime\":seconds}\n",
                 kDefaultFrames);
}

// Reads a frame count in [0, kMaxFrames]; false for anything else.
bool parseFrames(const char* text, int& frames) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > kMaxFrames) return false;
    frames = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = kDefaultFrames;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            if (!parseFrames(argv[++i], frames)) {
                std::fprintf(stderr,
                             "brontail-driver: --frames needs a whole number from 0 to %d, not '%s'\n",
                             kMaxFrames, argv[i]);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "brontail-driver: unknown argument '%s'\n", argv[i]);
        printUsage(stderr);
        return 2;
    }

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(kDesignWidth, kDesignHeight));
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(engine::Scene::create());
    for (int i = 0; i < frames; ++i) director->stepFrame();

    std::printf("{\"sceneRunning\":%s,\"framesStepped\":%llu,\"simulatedTime\":%.6f}\n",
                director->getRunningScene() && director->getRunningScene()->isRunning() ? "true" : "false",
                static_cast<unsigned long long>(director->getTotalFrames()), director->getTotalTime());
    director->reset();
    return 0;
}

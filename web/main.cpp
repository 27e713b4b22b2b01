// The page's program: the game started once the page's preloaded content and its stored data
// folder are in place (page.js), then one step of the glue per animation frame.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/services/AudioPlayer.h"
#include "web/WebAudioOutput.h"
#include "web/WebJavaSide.h"
#include "web/WebPage.h"

namespace {

constexpr const char* kAssetRoot = "/assets/";
constexpr const char* kDataFolder = "/data/";

web::WebPage gPage;
// The phone's Java side, played by the page (installed while it lives).
web::WebJavaSide gJavaSide(gPage);

}  // namespace

extern "C" {

// The driver's state line, for the page's tests (window.brontailState in page.js).
EMSCRIPTEN_KEEPALIVE const char* brontail_state() {
    static std::string line;
    line = gPage.state();
    return line.c_str();
}

}  // extern "C"

int main() {
    // Sound through the engine's mixer on Web Audio, before the game's first play.
    engine::AudioPlayer::setBackend(
        std::make_unique<engine::MixerAudioBackend>(std::make_unique<web::WebAudioOutput>()));
    if (!gPage.start(kAssetRoot, kDataFolder)) return 1;
    emscripten_set_main_loop(
        [] {
            if (!gPage.frame(emscripten_get_now())) {
                emscripten_cancel_main_loop();
                EM_ASM(if (Module.gameEnded) Module.gameEnded(););
            }
        },
        0, false);
    return 0;
}

// The page's program: the game started once the page's preloaded content and its stored data
// folder are in place (page.js), then one step of the glue per animation frame.
#include <emscripten.h>

#include <string>

#include "tools/driver/ScriptedJavaSide.h"
#include "web/WebPage.h"

namespace {

constexpr const char* kAssetRoot = "/assets/";
constexpr const char* kDataFolder = "/data/";

web::WebPage gPage;
// The phone's Java side as a freshly installed, offline phone answers it.
driver::ScriptedJavaSide gJavaSide;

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
    LocalJavaSide::install(&gJavaSide);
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

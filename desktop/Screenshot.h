// Screenshot: the renderer's current output read back as an image or written as a PNG.
//
// Read what was drawn since the last clear and before it is presented: after
// SDL_RenderPresent the back buffer's content is undefined. The image has the renderer's output
// size in pixels, fully opaque where the window has no alpha.
#pragma once

#include <string>

#include "engine/render/PngImage.h"

struct SDL_Renderer;

namespace desktop {

class Screenshot {
public:
    // The output of `renderer` as RGBA; false (and `*error`) when it cannot be read.
    static bool capture(SDL_Renderer* renderer, engine::PngImage& image, std::string* error);
    // The output of `renderer` written as a PNG to `path`.
    static bool write(SDL_Renderer* renderer, const std::string& path, std::string* error);
};

}  // namespace desktop

/*
 * Reads the renderer's output into an RGBA image and can pass it on to the PNG writer. The pixels
 * go into a local frame that is moved out only on success, so a failed read leaves the caller's
 * image unchanged.
 */
#include "desktop/Screenshot.h"

#include <SDL.h>

namespace desktop {

bool Screenshot::capture(SDL_Renderer* renderer, engine::PngImage& image, std::string* error) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        if (error) *error = std::string("no output to read (") + SDL_GetError() + ")";
        return false;
    }
    engine::PngImage frame(width, height);
    // Rows are packed without padding, hence a pitch of four bytes times the width.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.bytes().data(), width * 4) !=
        0) {
        if (error) *error = std::string("cannot read the pixels (") + SDL_GetError() + ")";
        return false;
    }
    image = std::move(frame);
    return true;
}

bool Screenshot::write(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    engine::PngImage image;
    return capture(renderer, image, error) && image.write(path, error);
}

}  // namespace desktop

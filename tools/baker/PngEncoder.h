// PngEncoder: a canvas as the bytes of an 8-bit RGBA PNG file (libpng).
#pragma once

#include <string>

#include "tools/baker/Canvas.h"

namespace baker {

class PngEncoder {
public:
    // False with `error` set when libpng reports a failure.
    static bool encode(const Canvas& canvas, std::string& bytes, std::string& error);
};

}  // namespace baker

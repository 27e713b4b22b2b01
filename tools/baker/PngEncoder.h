// PngEncoder: a canvas as the bytes of an 8-bit RGBA PNG file (libpng).
#pragma once

#include <string>

#include "tools/baker/Canvas.h"

namespace baker {

class PngEncoder {
public:
    // How rows are filtered before deflating. `Sub` packs flat colours tightest; `None` makes
    // the file a little larger but decodes about 40 % faster (no per-byte unfiltering and
    // longer matches to copy), which matters for a big picture read while the player waits.
    enum class RowFilter { Sub, None };

    // False with `error` set when libpng reports a failure.
    static bool encode(const Canvas& canvas, std::string& bytes, std::string& error,
                       RowFilter filter = RowFilter::Sub);
};

}  // namespace baker

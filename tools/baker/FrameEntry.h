// FrameEntry: one piece of placeholder art as the frame manifest describes it.
#pragma once

#include <cstdint>
#include <string>

namespace baker {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The flat shapes placeholder art is drawn with. `None` is a fully transparent frame (an
// invisible reference frame whose only purpose is its size); `Art` is drawn from the frame's
// drawing in the art sources (ArtSource), and its colour is not used.
enum class Shape { Rect, Panel, Round, Ellipse, Ring, Heart, Triangle, Diamond, None, Art };

enum class CaptionPlace { Middle, Top, Bottom };

struct FrameEntry {
    // A sheet's property-list path ("UI/QZStoreUI.plist"), or empty for a standalone image.
    std::string sheet;
    // The frame name in its sheet, or the image file's path under the assets folder.
    std::string name;
    int width = 0;
    int height = 0;
    Rgba colour;
    Shape shape = Shape::Rect;
    std::string caption;
    CaptionPlace captionPlace = CaptionPlace::Middle;
    int line = 0;  // manifest line, for messages

    bool isStandaloneImage() const { return sheet.empty(); }
};

}  // namespace baker

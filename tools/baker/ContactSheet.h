// ContactSheet: one review picture of a sheet's frames, a labelled grid.
//
// Each frame sits in its own cell on a checkerboard (so transparent parts show), scaled down to
// fit the cell (or up, at most twice, when it is tiny), with its name and its size in design
// points under it. The sheet's name heads the picture. Frames keep their manifest order.
#pragma once

#include <string>
#include <vector>

#include "tools/baker/Canvas.h"

namespace baker {

struct ContactCell {
    std::string name;
    const Canvas* art = nullptr;
};

class ContactSheet {
public:
    static constexpr int kColumns = 6;
    static constexpr int kCellWidth = 220;
    static constexpr int kArtHeight = 180;
    static constexpr int kLabelHeight = 40;
    static constexpr int kTitleHeight = 56;
    static constexpr const char* kLabelFamily = "DejaVu Sans";

    static Canvas compose(const std::string& title, const std::vector<ContactCell>& cells);
};

}  // namespace baker

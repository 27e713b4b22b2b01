// The shipped drawing sources: they read cleanly against the shipped frame manifest, every
// frame drawn from them shows something, and the two walls tile without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tools/baker/ArtPainter.h"
#include "tools/baker/ArtSource.h"
#include "tools/baker/FrameManifest.h"

namespace assetstest {
namespace {

const std::string kSources = std::string(BRONTAIL_SOURCE_DIR) + "/assets/src";

class ShippedArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text, error;
        ASSERT_TRUE(baker::readWholeFile(kSources + "/frames.txt", text));
        ASSERT_TRUE(frames.parse("frames.txt", text, error)) << error;
        ASSERT_TRUE(art.readFolder(kSources + "/art", error)) << error;
        ASSERT_TRUE(art.check(frames, "frames.txt", error)) << error;
    }

    const baker::FrameEntry& frame(const std::string& name) const {
        for (const baker::FrameEntry& f : frames.frames()) {
            if (f.name == name) return f;
        }
        ADD_FAILURE() << name << " is not in frames.txt";
        return frames.frames().front();
    }

    baker::FrameManifest frames;
    baker::ArtSource art;
};

TEST_F(ShippedArtTest, EveryDrawnFrameShowsSomething) {
    for (const baker::FrameEntry& f : frames.frames()) {
        if (f.shape != baker::Shape::Art) continue;
        const baker::Canvas c = baker::ArtPainter::paint(*art.find(f.name), f.width, f.height);
        long inked = 0;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) inked += c.pixel(x, y).a > 0;
        }
        EXPECT_GT(inked, static_cast<long>(f.width) * f.height / 20) << f.name << " is all but empty";
    }
}

// Two copies of a wall, one above the other, must meet as the wall continues inside itself:
// the rows around the seam equal the rows around the same phase in the middle of a copy.
TEST_F(ShippedArtTest, TheWallsTileWithoutASeam) {
    for (const char* name : {"leftPath.png", "rightPath.png"}) {
        const baker::FrameEntry& f = frame(name);
        baker::ArtDrawing stacked = *art.find(name);
        for (baker::ArtShape& shape : stacked.shapes)
            shape.repeats.insert(shape.repeats.begin(),
                                 baker::ArtRepeat{2, 0, static_cast<double>(f.height)});
        const baker::Canvas c = baker::ArtPainter::paint(stacked, f.width, 2 * f.height);
        const int half = f.height / 2;
        int worst = 0;
        for (int d = -30; d < 30; ++d) {
            for (int x = 0; x < f.width; ++x) {
                const baker::Rgba seam = c.pixel(x, f.height + d), inside = c.pixel(x, half + d);
                worst = std::max({worst, std::abs(seam.r - inside.r), std::abs(seam.g - inside.g),
                                  std::abs(seam.b - inside.b), std::abs(seam.a - inside.a)});
            }
        }
        EXPECT_LE(worst, 3) << name << ": the seam differs from the wall's own rhythm";
    }
}

// The story's last panel sits lowest on its page, where the SKIP button (160 x 70, centred one
// button in from the lower right corner of the visible screen) overlaps it: the panel leaves
// that corner empty at every screen shape, from a tall phone's 9:20 to a tablet's 3:4.
TEST_F(ShippedArtTest, TheLastStoryPanelLeavesTheSkipButtonsCornerEmpty) {
    const baker::FrameEntry& panel = frame("Comic05.png");
    const baker::FrameEntry& skip = frame("SkipBtn.png");
    const baker::Canvas c = baker::ArtPainter::paint(*art.find(panel.name), panel.width, panel.height);
    struct Shape {
        const char* name;
        float width, height;  // the visible design area
    };
    for (const Shape& s :
         {Shape{"9:20", 1212.0f * 9 / 20, 1212}, Shape{"design", 768, 1212}, Shape{"3:4", 768, 1024}}) {
        // the panel centred across, its centre at 0.15 of the height; the button's centre
        const float panelLeft = s.width / 2 - panel.width / 2.0f;
        const float panelTop = 0.15f * s.height + panel.height / 2.0f;
        const float skipX = s.width - skip.width, skipY = static_cast<float>(skip.height);
        const int x0 = static_cast<int>(skipX - skip.width / 2.0f - panelLeft);
        const int x1 = static_cast<int>(skipX + skip.width / 2.0f - panelLeft);
        const int y0 = static_cast<int>(panelTop - (skipY + skip.height / 2.0f));
        const int y1 = static_cast<int>(panelTop - (skipY - skip.height / 2.0f));
        int inked = 0;
        for (int y = std::max(0, y0); y < std::min(c.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(c.width(), x1); ++x) inked += c.pixel(x, y).a > 0;
        EXPECT_EQ(inked, 0) << s.name << ": the panel is drawn under SKIP (panel x " << x0 << "-" << x1
                            << ", y " << y0 << "-" << y1 << ")";
    }
}

}  // namespace
}  // namespace assetstest

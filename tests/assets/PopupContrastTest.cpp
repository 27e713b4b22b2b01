// The popups' body texts read against their panel: every body colour has a contrast of at
// least 4.5 to 1 (the WCAG measure for body text) with the lightest pixel of the panel where
// the body texts sit, the panel painted from its shipped drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/QZMenuPopup.h"
#include "runui/QZUIPopupParts.h"
#include "tools/baker/ArtPainter.h"
#include "tools/baker/ArtSource.h"
#include "tools/baker/FrameManifest.h"

namespace assetstest {
namespace {

constexpr double kLeastBodyContrast = 4.5;

// WCAG 2 relative luminance of an sRGB colour.
double luminance(double r, double g, double b) {
    auto linear = [](double channel) {
        double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(WcagContrast, MatchesTheStandardsKnownPairs) {
    EXPECT_NEAR(contrast(luminance(255, 255, 255), luminance(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(luminance(118, 118, 118), luminance(255, 255, 255)), 4.54, 0.01);
    EXPECT_NEAR(contrast(luminance(10, 20, 30), luminance(10, 20, 30)), 1.0, 1e-9);
}

class PopupContrastTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string sources = std::string(BRONTAIL_SOURCE_DIR) + "/assets/src";
        std::string text, error;
        ASSERT_TRUE(baker::readWholeFile(sources + "/frames.txt", text));
        ASSERT_TRUE(frames.parse("frames.txt", text, error)) << error;
        ASSERT_TRUE(art.readFolder(sources + "/art", error)) << error;
    }

    // The lightest luminance of the frame `name` in the box of fractions [x0, x1] × [y0, y1]
    // of its size, y measured down from its top; the box must be opaque panel.
    double lightestIn(const std::string& name, double x0, double x1, double y0, double y1) {
        const baker::FrameEntry* entry = nullptr;
        for (const baker::FrameEntry& f : frames.frames())
            if (f.name == name) entry = &f;
        EXPECT_NE(entry, nullptr) << name;
        if (entry == nullptr) return 1.0;
        const baker::Canvas canvas = baker::ArtPainter::paint(*art.find(name), entry->width, entry->height);
        double lightest = 0.0;
        for (int y = static_cast<int>(y0 * canvas.height()); y < static_cast<int>(y1 * canvas.height());
             ++y) {
            for (int x = static_cast<int>(x0 * canvas.width()); x < static_cast<int>(x1 * canvas.width());
                 ++x) {
                const baker::Rgba p = canvas.pixel(x, y);
                EXPECT_EQ(p.a, 255) << name << " is not opaque at " << x << "," << y;
                lightest = std::max(lightest, luminance(p.r, p.g, p.b));
            }
        }
        return lightest;
    }

    baker::FrameManifest frames;
    baker::ArtSource art;
};

TEST_F(PopupContrastTest, BodyTextsReadAtFourAndAHalfToOneOnThePopupPanel) {
    // Body texts run from a fifth of the panel's height down to its bottom fifth, inside its rim.
    const double panel = lightestIn(runui::kPanelFrame, 0.1, 0.9, 0.2, 0.85);
    struct Body {
        const char* what;
        engine::Color4B colour;
    };
    const Body bodies[] = {
        {"the menus' popup body", QZMenuPopup::kBodyColour},
        {"the run's popup captions and hints", runui::kPopupBodyColour},
        {"the revive popup's OR", runui::kOrColour},
    };
    for (const Body& body : bodies) {
        double ratio = contrast(luminance(body.colour.r, body.colour.g, body.colour.b), panel);
        EXPECT_GE(ratio, kLeastBodyContrast) << body.what << ": " << ratio << " to 1";
    }
}

}  // namespace
}  // namespace assetstest

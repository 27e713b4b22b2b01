// The atlas reader: both property forms, rotated and trimmed regions, several pages, and the
// faults that fail a file.
#include <fstream>
#include <sstream>

#include "engine/skeleton/AtlasReader.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace {

using engine::skeleton::Atlas;
using engine::skeleton::AtlasReader;
using engine::skeleton::AtlasRegion;
using skeletontest::dataPath;

// Copies the whole fixture into a string, because the reader takes text, not a path. A file that
// can't be opened gives an empty string, which the reader refuses as having no page, so the caller
// stops at its ASSERT on the atlas.
std::string readFixture(const std::string& name) {
    std::ifstream in(dataPath(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtlasReaderTest : public skeletontest::SkeletonTest {};

TEST_F(AtlasReaderTest, BothFormsGiveTheSamePagesAndRegions) {
    struct Expected {
        const char* name;
        int page;
        float x, y, width, height, originalWidth, originalHeight, offsetX, offsetY;
        bool rotated;
        int index;
    };
    // Width and height are those of the upright image, even for a rotated region: "turned" is
    // listed as 20 x 10 but covers 10 x 20 on the page, x 16 to 26 and y 0 to 20. "trimmed" keeps
    // both its packed 10 x 6 and its untrimmed 20 x 12.
    const Expected expected[] = {
        {"plain", 0, 0, 0, 16, 8, 16, 8, 0, 0, false, -1},
        {"turned", 0, 16, 0, 20, 10, 20, 10, 0, 0, true, -1},
        {"trimmed", 0, 40, 0, 10, 6, 20, 12, 4, 2, false, -1},
        {"other", 1, 2, 4, 8, 8, 8, 8, 0, 0, false, 3},
    };
    for (const char* file : {"older.atlas", "newer.atlas"}) {
        SCOPED_TRACE(file);
        std::string error;
        engine::RefPtr<Atlas> atlas = AtlasReader::read(readFixture(file), &error);
        ASSERT_TRUE(atlas) << error;
        // The counts are asserted, not expected, because the lines below index into the vectors.
        ASSERT_EQ(atlas->pages.size(), 2u);
        EXPECT_EQ(atlas->pages[0].name, "parts.png");
        EXPECT_EQ(atlas->pages[0].width, 64.0f);
        EXPECT_EQ(atlas->pages[1].name, "second.png");
        EXPECT_EQ(atlas->pages[1].height, 20.0f);
        ASSERT_EQ(atlas->regions.size(), 4u);
        for (const Expected& e : expected) {
            const AtlasRegion* r = atlas->findRegion(e.name);
            ASSERT_NE(r, nullptr) << e.name;
            EXPECT_EQ(r->page, e.page) << e.name;
            EXPECT_EQ(r->x, e.x) << e.name;
            EXPECT_EQ(r->y, e.y) << e.name;
            EXPECT_EQ(r->width, e.width) << e.name;
            EXPECT_EQ(r->height, e.height) << e.name;
            EXPECT_EQ(r->originalWidth, e.originalWidth) << e.name;
            EXPECT_EQ(r->originalHeight, e.originalHeight) << e.name;
            EXPECT_EQ(r->offsetX, e.offsetX) << e.name;
            EXPECT_EQ(r->offsetY, e.offsetY) << e.name;
            EXPECT_EQ(r->rotated, e.rotated) << e.name;
            EXPECT_EQ(r->index, e.index) << e.name;
        }
    }
}

// u and v run over the untrimmed upright image, v downwards. For "trimmed", u 0.2 is 4 of 20
// pixels, less the offset 4, so x is 40 + 0. v 5/6 is 10 of 12 pixels down; the packed part starts
// 12 - 2 - 6 = 4 down, so y is 0 + 6.
TEST_F(AtlasReaderTest, PagePixelsFollowRotationAndTrimming) {
    std::string error;
    engine::RefPtr<Atlas> atlas = AtlasReader::read(readFixture("older.atlas"), &error);
    ASSERT_TRUE(atlas) << error;
    struct Case {
        const char* region;
        float u, v, x, y;
    } cases[] = {
        {"plain", 0, 0, 0, 0},
        {"plain", 1, 1, 16, 8},
        // Stored a quarter turn clockwise: the upright top-left lies at the stored top-right.
        {"turned", 0, 0, 26, 0},
        {"turned", 1, 0, 26, 20},
        {"turned", 0, 1, 16, 0},
        // The packed 10 x 6 sits 4 from the left and 2 from the bottom of its 20 x 12 image.
        {"trimmed", 0.2f, 5.0f / 6, 40, 6},
        {"trimmed", 0.7f, 1.0f / 3, 50, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that leaves the outputs unwritten fails.
        float x = -1, y = -1;
        atlas->pagePixel(*atlas->findRegion(c.region), c.u, c.v, x, y);
        EXPECT_NEAR(x, c.x, 1e-4) << c.region << " " << c.u << "," << c.v;
        EXPECT_NEAR(y, c.y, 1e-4) << c.region << " " << c.u << "," << c.v;
    }
}

TEST_F(AtlasReaderTest, FaultsFailTheWholeTextNamingTheLine) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "no page"},
        {"parts.png\nsize: 64,32\nplain\n  rotate: false\n  xy: 0, 0\n  size: 16, 8\nturned\n",
         "\"turned\" has no size"},
        {"parts.png\nplain\n  xy: 0, zero\n  size: 16, 8\n", "line 3: region \"plain\": bad \"xy\""},
        {"parts.png\nplain\n  bounds: 0, 0, 16, 8\n  rotate: 45\n", "unsupported rotate \"45\""},
        {"parts.png\nsize: 64\n", "line 2: bad page size"},
        {"parts.png\nplain\n  size: -4, 8\n", "bad \"size\""},
        {"parts.png\nplain\n  bounds: 0, 0, 1e30, 8\n", "bad \"bounds\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AtlasReader::read(c.text, &error)) << c.text;
        // Looks for a fragment, so the rest of the message may change freely.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace

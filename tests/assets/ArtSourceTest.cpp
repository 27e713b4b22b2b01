// The drawing sources: a malformed shape is refused with its file and line, the manifest and
// the drawings agree, and what the painter makes is anti-aliased shaded art where the
// drawing puts it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempDir.h"
#include "tools/baker/ArtPainter.h"
#include "tools/baker/ArtSource.h"
#include "tools/baker/FrameManifest.h"

namespace assetstest {
namespace {

// The font caches cairo keeps live to the end of the process; released here, the sanitizer's
// leak check at exit sees only what a test really lost.
class ReleaseFontCaches : public ::testing::Environment {
public:
    // GoogleTest calls this once the tests have run, so no later paint call can fill the caches
    // again. The framework takes ownership of the environment object registered below and deletes
    // it itself.
    void TearDown() override { baker::ArtPainter::releaseCaches(); }
};
::testing::Environment* const kReleaseFontCaches = ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

// Pairs an input with a fragment its error message must contain. In the table of shape lines
// `line` is a single line; in the whole-file test further down it holds the full text of a
// drawing.
struct BadArt {
    const char* line;
    const char* says;  // part of the message
};

// Each line is put as line 3 of a drawing that is otherwise good.
const BadArt kBadShapeLines[] = {
    {"blob 1 2 3 fill=#ffffff", "unknown shape \"blob\""},
    {"rect 0 0 10 fill=#ffffff", "rect takes <x> <y> <w> <h> [<radius>], found 3 values"},
    {"rect 0 0 10 -4 fill=#ffffff", "width and height must be above 0"},
    {"rect 0 0 ten 4 fill=#ffffff", "rect: \"ten\" is not a number"},
    {"circle 5 5 0 fill=#ffffff", "the radius must be above 0"},
    {"circle 5 5 inf fill=#ffffff", "\"inf\" is not a number"},
    {"ellipse 5 5 3 fill=#ffffff", "ellipse takes <cx> <cy> <rx> <ry>"},
    {"poly 0,0 5,5 fill=#ffffff", "poly needs at least 3 x,y points"},
    {"poly 0,0 5,5 9;9 fill=#ffffff", "poly: \"9;9\" is not an x,y point"},
    {"star 5 5 4 2 2 fill=#ffffff", "tips must be a whole number from 3 to 64"},
    {"path L 1,1 L 2,2 fill=#ffffff", "a path starts with M"},
    {"path M 1,1 C 2,2 3,3 fill=#ffffff", "path step C needs 3 x,y points"},
    {"path M 1,1 X 2,2 fill=#ffffff", "path step \"X\" must be M, L, Q, C or Z"},
    {"line 0,0 9,9 fill=#ffffff", "a line has no inside to fill"},
    {"text \"HI\" 5 5 fill=#ffffff", "text takes \"<words>\" <cx> <cy> <size>"},
    {"rect 0 0 4 4", "has neither fill= nor stroke="},
    {"rect 0 0 4 4 fill=#fffff", "fill \"#fffff\" must be #rrggbb[aa]"},
    {"rect 0 0 4 4 fill=linear:0,0,4,#ff0000,#0000ff", "fill \"linear:0,0,4,#ff0000,#0000ff\""},
    {"rect 0 0 4 4 fill=radial:2,2,0,#ff0000,#0000ff", "fill \"radial:2,2,0,#ff0000,#0000ff\""},
    {"rect 0 0 4 4 fill=conic:2,2,3,#ff0000,#0000ff", "fill \"conic:"},
    {"rect 0 0 4 4 fill=#ffffff width=0", "width \"0\" must be a number above 0"},
    {"rect 0 0 4 4 fill=#ffffff shadow=0,2,#000000",
     "shadow \"0,2,#000000\" must be <dx>,<dy>,<blur>,<colour>"},
    {"rect 0 0 4 4 fill=#ffffff glow=#ffffff", "unknown attribute \"glow\""},
    {"rect 0 0 4 4 fill=#ffffff font=round", "font applies to text only"},
    {"text \"HI\" 5 5 9 fill=#ffffff font=serif", "font \"serif\" must be condensed or round"},
    {"rect 0 0 fill=#ffffff 4 4", "\"4\" after the attributes: geometry comes first"},
    {"repeat 0 10 0", "repeat takes <count from 1 to 400> <dx> <dy>"},
    {"place 0 10 10", "place takes <scale from 0.05 to 20> <x> <y> [<degrees> [mirror]]"},
    {"place 1 10", "place takes <scale from 0.05 to 20> <x> <y> [<degrees> [mirror]]"},
    {"place 1 10 10 ninety", "place takes <scale from 0.05 to 20> <x> <y> [<degrees> [mirror]]"},
    {"place 1 10 10 90 flip", "place takes <scale from 0.05 to 20> <x> <y> [<degrees> [mirror]]"},
    {"rect 0 0 4 \"4 fill=#ffffff", "a double quote is not closed"},
};

std::string drawingWithLineThree(const char* line) {
    return std::string("frame a.png\ncircle 5 5 4 fill=#ff0000\n") + line + "\nrect 0 0 2 2 fill=#00ff00\n";
}

TEST(ArtSourceTest, RejectsEachMalformedShapeWithFileAndLine) {
    for (const BadArt& bad : kBadShapeLines) {
        baker::ArtSource source;
        std::string error;
        EXPECT_FALSE(source.parse("walls.art", drawingWithLineThree(bad.line), error)) << bad.line;
        // `rfind` with position 0 can match only at the very start, so this demands that the
        // message begins with file and line. The next check accepts its fragment anywhere, which
        // lets the table leave out the rest of the wording.
        EXPECT_EQ(error.rfind("walls.art:3: ", 0), 0u) << bad.line << " -> " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.line << " -> " << error;
        EXPECT_EQ(source.size(), 0u) << "nothing of a bad file is kept";
    }
}

TEST(ArtSourceTest, RejectsMalformedDrawingsAsAWhole) {
    const BadArt kBadFiles[] = {
        {"rect 0 0 4 4 fill=#ffffff\n", "walls.art:1: \"rect\" before the first frame line"},
        {"frame a.png\nrect 0 0 4 4 fill=#ffffff\nframe a.png\n",
         "walls.art:3: \"a.png\" is drawn twice (first at walls.art:1)"},
        {"frame a.png\nrect 0 0 4 4 fill=#ffffff\nframe b.png\n",
         "walls.art:3: frame \"b.png\" draws nothing"},
        {"frame a.png\nrect 0 0 4 4 fill=#ffffff\nrepeat 2 4 0\n",
         "walls.art:3: this repeat is not followed by a shape"},
        {"frame a.png\nrepeat 2 4 0\nframe b.png\n",
         "walls.art:3: a repeat must be followed by the shape it repeats"},
        {"frame\n", "walls.art:1: frame takes one name"},
    };
    for (const BadArt& bad : kBadFiles) {
        baker::ArtSource source;
        std::string error;
        EXPECT_FALSE(source.parse("walls.art", bad.line, error)) << bad.line;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.line << " -> " << error;
    }
}

// The agreement is checked in both directions: first a manifest frame that no drawing covers, then
// a drawing whose frame is not marked as art. Each `check` is given the manifest file name because
// its messages quote it.
TEST(ArtSourceTest, EveryArtFrameHasOneDrawingAndEveryDrawingAnArtFrame) {
    baker::FrameManifest frames;
    std::string error;
    ASSERT_TRUE(
        frames.parse("frames.txt", "S.plist a.png 8 8 #ff0000 art\nS.plist b.png 8 8 #ff0000 rect\n", error))
        << error;
    // An art row may not carry words of its own, as the drawing supplies them with its text
    // shapes. The same row without the quoted words was accepted just above.
    EXPECT_FALSE(frames.parse("frames.txt", "S.plist a.png 8 8 #ff0000 art \"HI\"\n", error));
    EXPECT_NE(error.find("frames.txt:1: a frame drawn from the art sources carries its words in its drawing"),
              std::string::npos)
        << error;
    // The good rows are read again after the refused parse, so the checks below work on a known
    // manifest and don't depend on what a failed parse leaves behind.
    ASSERT_TRUE(
        frames.parse("frames.txt", "S.plist a.png 8 8 #ff0000 art\nS.plist b.png 8 8 #ff0000 rect\n", error));

    // With no drawings at all, only a.png is at fault: b.png has the shape rect and needs none.
    // The message therefore points at row 1 of the manifest.
    baker::ArtSource none;
    EXPECT_FALSE(none.check(frames, "frames.txt", error));
    EXPECT_EQ(error, "frames.txt:1: \"a.png\" is drawn from the art sources but none draws it");

    baker::ArtSource extra;
    ASSERT_TRUE(extra.parse(
        "x.art", "frame a.png\ncircle 4 4 3 fill=#fff000\nframe b.png\nrect 0 0 1 1 fill=#000000\n", error))
        << error;
    EXPECT_FALSE(extra.check(frames, "frames.txt", error));
    EXPECT_EQ(error, "x.art:3: \"b.png\" is not a frame of frames.txt whose shape is art");
}

// Puts the frame line before the shapes, so a parse error quotes a line number one higher than the
// line's place in `source`. A failed parse is recorded but does not stop the test; when no drawing
// is found, a new canvas of the same size is returned, so callers can still read their pixels.
baker::Canvas paint(const std::string& source, int width, int height) {
    baker::ArtSource art;
    std::string error;
    EXPECT_TRUE(art.parse("t.art", "frame t.png\n" + source, error)) << error;
    const baker::ArtDrawing* drawing = art.find("t.png");
    return drawing ? baker::ArtPainter::paint(*drawing, width, height) : baker::Canvas(width, height);
}

TEST(ArtPainterTest, FillsWhereTheShapeIsWithSmoothEdges) {
    const baker::Canvas c = paint("circle 20 20 15 fill=#ff0000\n", 40, 40);
    EXPECT_EQ(c.pixel(20, 20).r, 255);
    EXPECT_EQ(c.pixel(20, 20).a, 255);
    EXPECT_EQ(c.pixel(1, 1).a, 0) << "outside the circle stays transparent";
    // The circle spans x 5 to 35 on this row. Its outline cuts through pixels near both ends, and
    // those must have an alpha strictly between 0 and 255; a hard-edged fill would leave the count
    // at 0.
    int partial = 0;
    for (int x = 0; x < 40; ++x) {
        if (c.pixel(x, 20).a > 0 && c.pixel(x, 20).a < 255) ++partial;
    }
    EXPECT_GE(partial, 1) << "the edge is anti-aliased";
    // Pixel 5 is the leftmost one the circle touches and is not quite fully covered. With straight
    // alpha its red stays 255 and only alpha drops; colour multiplied by alpha would come out
    // slightly lower.
    EXPECT_EQ(c.pixel(5, 20).r, 255) << "a soft edge keeps its colour (straight alpha)";
}

TEST(ArtPainterTest, GradientsShadowsGlossOutlinesAndRepeatsLandWhereTheySay) {
    // The gradient runs from black at x = 0 to white at x = 40. The middle of pixel 2 is at 2.5 /
    // 40 of the way, about 16 of 255, and that of pixel 37 at 37.5 / 40, about 239, which leaves
    // both limits some slack.
    const baker::Canvas g = paint("rect 0 0 40 10 fill=linear:0,0,40,0,#000000,#ffffff\n", 40, 10);
    EXPECT_LT(g.pixel(2, 5).r, 30);
    EXPECT_GT(g.pixel(37, 5).r, 225);

    // The rect covers y 10 to 30 and its shadow, moved down by 8, y 18 to 38 before blurring. Row
    // 33 is thus below the shape but within the shadow, while row 4 lies 14 above the shadow's
    // upper edge.
    const baker::Canvas s = paint("rect 10 10 20 20 fill=#00ff00 shadow=0,8,6,#000000ff\n", 40, 50);
    EXPECT_EQ(s.pixel(20, 20).g, 255) << "the shadow goes under the fill";
    EXPECT_GT(s.pixel(20, 33).a, 60) << "below the shape, the shadow";
    EXPECT_LT(s.pixel(20, 33).a, 255) << "and it is soft";
    EXPECT_EQ(s.pixel(20, 4).a, 0) << "the shadow is moved down, not spread up";

    const baker::Canvas h = paint("rect 0 0 20 40 fill=#404040 gloss=#ffffffc0\n", 20, 40);
    // The base colour is 0x40, which is 64, and the bottom row must still have exactly that. The
    // top row must therefore be brighter than 124.
    EXPECT_GT(h.pixel(10, 1).r, h.pixel(10, 38).r + 60) << "the gloss lights the top";
    EXPECT_EQ(h.pixel(10, 38).r, 0x40) << "and fades out before the bottom";

    // Pixel 5 lies just inside the rect, whose left side is at x = 5, so the white fill alone
    // would give red 255. Red near 0 shows that the blue outline was painted after the fill.
    const baker::Canvas o = paint("rect 5 5 30 30 fill=#ffffff stroke=#0000ff width=4\n", 40, 40);
    EXPECT_EQ(o.pixel(5, 20).b, 255);
    EXPECT_LT(o.pixel(5, 20).r, 10) << "the outline is over the fill";

    const baker::Canvas p =
        paint("rect 0 0 10 10 fill=#ff0000\nplace 0.5 20 0\nrect 0 0 10 10 fill=#0000ff\n", 40, 20);
    // The second rect is scaled before it is moved: 0 to 10 becomes 0 to 5, then x 20 to 25.
    // Moving first would put it at x 10 to 15. Pixel (27, 7) would be covered only at full size.
    EXPECT_EQ(p.pixel(5, 5).r, 255) << "before the place line, shapes stay where they are";
    EXPECT_EQ(p.pixel(22, 3).b, 255) << "after it, they are scaled and moved";
    EXPECT_EQ(p.pixel(27, 7).a, 0) << "to half their size";

    // A part posed whole: a bar from the origin to the right, turned 90 degrees clockwise
    // about its place, points down; mirrored, it points left.
    const baker::Canvas t = paint("place 1 20 20 90\nrect 0 -2 15 4 fill=#ff0000\n", 40, 40);
    // The bar covers x 0 to 15 and y -2 to 2. As y runs down, the clockwise turn takes (x, y) to
    // (-y, x), so after the move it covers x 18 to 22 and y 20 to 35. Unturned, it would have
    // covered pixel (30, 20).
    EXPECT_EQ(t.pixel(20, 30).r, 255) << "turned: below its place";
    EXPECT_EQ(t.pixel(30, 20).a, 0) << "and no longer to its right";
    // Mirroring turns x 0 to 15 into -15 to 0, so the bar ends up at x 5 to 20 instead of 20 to
    // 35.
    const baker::Canvas m = paint("place 1 20 20 0 mirror\nrect 0 -2 15 4 fill=#ff0000\n", 40, 40);
    EXPECT_EQ(m.pixel(10, 20).r, 255) << "mirrored: to the left of its place";
    EXPECT_EQ(m.pixel(30, 20).a, 0);

    // Repeats in a row multiply: 3 across times 2 down gives six copies. Copy (i, j) starts at (2
    // + 20i, 2 + 20j) and is 6 wide, so the pixel read is near its middle, and x = 15 falls in the
    // gap between 8 and 22.
    const baker::Canvas r = paint("repeat 3 20 0\nrepeat 2 0 20\nrect 2 2 6 6 fill=#ff0000\n", 60, 40);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) EXPECT_EQ(r.pixel(5 + i * 20, 5 + j * 20).a, 255) << i << "," << j;
    }
    EXPECT_EQ(r.pixel(15, 5).a, 0) << "between the copies";
}

TEST(ArtPainterTest, WordsAreDrawnInTheGameFaces) {
    for (const char* font : {"condensed", "round"}) {
        const baker::Canvas t =
            paint(std::string("text \"PLAY\" 50 25 30 fill=#ffffff font=") + font + "\n", 100, 50);
        // The bounds start inverted so that the first inked pixel sets both. If nothing were
        // drawn, their midpoint would still be 50 and the centring check would pass; the ink count
        // is what catches missing words.
        int inked = 0, left = 100, right = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (t.pixel(x, y).a > 128) {
                    ++inked;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GT(inked, 100) << font;
        EXPECT_NEAR((left + right) / 2.0, 50, 3) << font << ": the words are centred";
    }
}

// Runs the real baker program on a one-file art folder and returns its exit code, with its error
// output in `errors`. The paths are quoted for the shell, and standard output is dropped.
int runBakerWithArt(const testsupport::TempDir& dir, const std::string& frames, const std::string& art,
                    std::string& errors) {
    dir.write("art/one.art", art);
    const std::string command = std::string("'") + BRONTAIL_BAKER_PROGRAM + "' --frames '" +
                                dir.write("frames.txt", frames) + "' --art '" + dir.file("art") +
                                "' --out '" + dir.file("out") + "' --contact '" + dir.file("contact") +
                                "' >/dev/null 2>'" + dir.file("errors.txt") + "'";
    const int status = std::system(command.c_str());
    errors = dir.read("errors.txt");
    // The exit code can be read only from a process that ended normally. Any other end gives -1,
    // which matches neither the 0 nor the 1 the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArtBakeTest, AMalformedShapeFailsTheBakeAndWritesNothing) {
    testsupport::TempDir dir;
    const std::string frames = "Sheet.plist a.png 20 20 #ff0000 art\nimage b.png 8 8 #00ff00 rect\n";
    std::string errors;
    EXPECT_EQ(runBakerWithArt(dir, frames,
                              "frame a.png\ncircle 10 10 8 fill=#ff0000\ncircle 1 2 fill=#ff0000\n", errors),
              1);
    EXPECT_NE(errors.find("art/one.art:3: circle takes <cx> <cy> <r>, found 2 values"), std::string::npos)
        << errors;
    // The image b.png has no fault of its own, yet it must not be written either: one bad drawing
    // stops the whole bake before any output folder appears.
    EXPECT_FALSE(dir.exists("out")) << "nothing is written";
    EXPECT_FALSE(dir.exists("contact"));

    // The same folder is used again with a corrected drawing. As the checks above found no output
    // folders, the files found below must come from this run.
    ASSERT_EQ(runBakerWithArt(dir, frames, "frame a.png\ncircle 10 10 8 fill=#ff0000\n", errors), 0)
        << errors;
    EXPECT_TRUE(dir.exists("out/Sheet.png"));
    EXPECT_TRUE(dir.exists("contact/Sheet.png")) << "one contact sheet per sprite sheet";
    EXPECT_TRUE(dir.exists("contact/images.png")) << "and one of the standalone images";
}

}  // namespace
}  // namespace assetstest

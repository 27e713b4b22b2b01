// Shared pieces of the desktop backend's tests.
//
// - `useHeadlessSdl()` points SDL at its dummy video and audio drivers, so the tests run the
//   same on a build machine without a display or a sound card as on a desktop.
// - `FlatQuad`: a node drawing one flat colour quad over its content box (the engine has no
//   such node; the renderer's tests need a known shape at a known place).
// - `WindowFixture`: an EngineFixture with a hidden software-rendered window attached to the
//   director through a DesktopRunner, with a small design area (kDesign) shown at half size
//   (kFrame), so a design point (x, y) lands on the pixel (x / 2, (kDesign.height − y) / 2).
// - `runProgram`: a built program (the player program, the driver) as a child process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopRunner.h"
#include "desktop/DesktopWindow.h"
#include "engine/render/PngImage.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace desktoptest {

void useHeadlessSdl();

class FlatQuad : public engine::Node {
public:
    static FlatQuad* create(const engine::Rect& box, engine::Color3B color);
    void draw(engine::DrawList& list, const engine::AffineTransform& transform,
              uint8_t opacity) const override;
};

class WindowFixture : public EngineFixture {
protected:
    static constexpr engine::Size kDesign{200.0f, 320.0f};
    static constexpr engine::Size kFrame{100.0f, 160.0f};

    void SetUp() override;
    void TearDown() override;

    // Steps one frame and draws it.
    void drawFrame();
    // What the window shows now.
    engine::PngImage capture() const;

    std::unique_ptr<desktop::DesktopWindow> _window;
    std::unique_ptr<desktop::DesktopRunner> _runner;
};

// True when `a` and `b` differ by at most `tolerance` on every channel but alpha.
bool near(engine::Color4B a, engine::Color4B b, int tolerance = 8);

// A built program run to its end on the dummy drivers: its exit status and standard output
// (its standard error goes to "stderr.txt" in `files`).
struct ProgramResult {
    int exitStatus = -1;
    std::string out;
};
// Runs `program` with `arguments` (no blanks in them).
ProgramResult runProgram(const testsupport::TempDir& files, const std::string& program,
                         const std::vector<std::string>& arguments);
// The last {"hash":...} line's digest in `text`, or "".
std::string lastHash(const std::string& text);

}  // namespace desktoptest

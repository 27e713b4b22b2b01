/*
 * Sets up and takes down the window that the desktop tests draw into, and supplies the quad node,
 * the pixel comparison and the child process runner they share. SetUp() builds from the engine up
 * to the window and then the runner attached to it, and TearDown() goes back in reverse. A test
 * calls drawFrame() first and capture() after it, since capture() only reads what was last drawn.
 */
#include "tests/desktop/DesktopTestSupport.h"

#include <SDL.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/Screenshot.h"
#include "engine/base/Factory.h"
#include "engine/scene/DrawList.h"

namespace desktoptest {

// Has to run before SDL_Init, which picks its drivers from these variables; the final 1 overwrites
// values that are already set.
void useHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

FlatQuad* FlatQuad::create(const engine::Rect& box, engine::Color3B color) {
    auto* quad = new FlatQuad();
    bool ready = quad->init();
    // With the anchor at the lower left corner the position is the box's origin, so the node
    // covers exactly `box`.
    quad->setAnchorPoint({0.0f, 0.0f});
    quad->setPosition(box.origin);
    quad->setContentSize(box.size);
    quad->setColor(color);
    return engine::finishCreate(quad, ready);
}

void FlatQuad::draw(engine::DrawList& list, const engine::AffineTransform& transform, uint8_t opacity) const {
    engine::DrawCommand command;
    command.kind = engine::DrawCommand::Kind::Quad;
    command.transform = transform;
    command.rect = engine::Rect(engine::Vec2(), getContentSize());
    command.color = {getColor().r, getColor().g, getColor().b, opacity};
    list.add(command);
}

void WindowFixture::SetUp() {
    EngineFixture::SetUp();
    useHeadlessSdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    desktop::WindowSettings settings;
    settings.frame = kFrame;
    settings.title = "test";
    settings.hidden = true;
    settings.softwareRenderer = true;
    std::string error;
    _window = desktop::DesktopWindow::open(settings, &error);
    ASSERT_NE(_window, nullptr) << error;
    _runner = std::make_unique<desktop::DesktopRunner>(*_window);
    _runner->attach();
    director()->setDesignResolutionSize(kDesign.width, kDesign.height, engine::ResolutionPolicy::NO_BORDER);
}

void WindowFixture::TearDown() {
    // The runner was built on a reference to the window, so it goes first, and the window goes
    // before SDL_Quit.
    _runner.reset();
    _window.reset();
    EngineFixture::TearDown();
    SDL_Quit();
}

void WindowFixture::drawFrame() {
    _runner->step(engine::Director::kDefaultFrameTime);
    _runner->draw();
}

engine::PngImage WindowFixture::capture() const {
    engine::PngImage image;
    std::string error;
    EXPECT_TRUE(desktop::Screenshot::capture(_window->getRenderer(), image, &error)) << error;
    return image;
}

bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

ProgramResult runProgram(const testsupport::TempDir& files, const std::string& program,
                         const std::vector<std::string>& arguments) {
    // The shell splits this line at blanks, hence the rule that arguments hold none.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + program;
    for (const std::string& argument : arguments) command += " " + argument;
    command += " 2>" + files.file("stderr.txt");
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads to the end of the output before pclose(), as a child that fills the pipe would
    // otherwise wait for a reader.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, got);
    int status = pclose(pipe);
    // A child ended by a signal has no exit code and gives -1, the same as one that could not be
    // started.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string lastHash(const std::string& text) {
    std::size_t at = text.rfind("{\"hash\":\"");
    // The text searched for is 9 characters long, so the digest starts at + 9; 16 characters of it
    // are taken.
    return at == std::string::npos ? "" : text.substr(at + 9, 16);
}

}  // namespace desktoptest

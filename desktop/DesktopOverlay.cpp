/*
 * Keeps at most one screen and one note, moves their timers on, and draws them with SDL. A screen
 * enters through show and leaves by its countdown in update or by close, which handleEvent calls
 * for the button or a key; both ways hide the screen first and run its callback last. draw only
 * reads that state. Layout is worked out in design points, where y grows upwards, and turned into
 * renderer pixels, where y grows downwards, just before drawing. The button's rect comes from one
 * function for both drawing and hit testing, so the two agree.
 */
#include "desktop/DesktopOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "desktop/TextDrawer.h"
#include "engine/content/FileUtils.h"
#include "engine/render/FrameMapping.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

// The game's popup look: a violet panel with a gold rim, an orange candy button, the game's
// condensed face for the title and its rounded face for the body.
constexpr Color4B kBackdrop{12, 8, 30, 200};
constexpr Color4B kPanelTop{78, 50, 150, 255};
constexpr Color4B kPanelBottom{34, 20, 74, 255};
constexpr Color4B kPanelRim{255, 201, 74, 255};
constexpr Color4B kPanelInnerLine{255, 255, 255, 48};
constexpr Color4B kButtonTopColour{255, 210, 122, 255};
constexpr Color4B kButtonBottomColour{224, 96, 26, 255};
constexpr Color4B kButtonRim{122, 42, 8, 255};
constexpr Color4B kInk{255, 255, 255, 255};
constexpr Color4B kBodyInk{255, 210, 160, 255};
constexpr Color4B kDoneInk{120, 230, 140, 255};
constexpr Color4B kLockedInk{190, 170, 220, 255};
constexpr Color4B kNoteFill{34, 20, 74, 235};
constexpr const char* kTitleFace = "fonts/BebasNeue.otf";
constexpr const char* kBodyFace = "fonts/VAGRoundedLT-Bold.ttf";
// The sizes and distances from here down are in design points; draw multiplies those used for
// pixel shapes by the mapping's scale.
constexpr float kTitleSize = 64.0f;
constexpr float kCountdownSize = 170.0f;
constexpr float kLineSize = 28.0f;
constexpr float kButtonTextSize = 44.0f;
constexpr float kNoteSize = 26.0f;
constexpr float kTitleBelowTop = 70.0f;
constexpr float kFirstLineBelowTop = 150.0f;
constexpr float kLineSpacing = 42.0f;
constexpr float kColumnMargin = 50.0f;  // a two-column line's inset from the panel's sides
constexpr float kCountdownAboveButton = 170.0f;
constexpr float kNoteHeight = 60.0f;
constexpr float kNoteAboveBottom = 40.0f;
constexpr float kNoteMargin = 30.0f;
constexpr float kPanelRadius = 40.0f;
constexpr float kPanelRimWidth = 6.0f;
constexpr float kInnerLineInset = 12.0f;
constexpr float kButtonRadius = 34.0f;
constexpr float kButtonRimWidth = 4.0f;
constexpr float kNoteRadius = 24.0f;
constexpr int kCornerSteps = 8;      // segments of a rounded corner
constexpr char kColumnBreak = '\t';  // "left\tright": a line of two columns

// A face of the game's assets folder, else the system font the desktop always has.
std::string faceOf(const char* file) {
    std::string path = engine::FileUtils::shared().fullPathForFilename(file);
    return path.empty() ? std::string(DesktopOverlay::kFont) : path;
}

SDL_Color sdlColour(Color4B colour) { return SDL_Color{colour.r, colour.g, colour.b, colour.a}; }

Color4B mixed(Color4B a, Color4B b, float t) {
    // The channels are subtracted as ints, so a falling channel works too: from 78 to 34 at t =
    // 0.5 gives 56. `t` must stay within 0 to 1 for the result to fit a byte.
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// A rounded rect of renderer pixels filled top to bottom from `top` to `bottom`.
void fillRounded(SDL_Renderer* renderer, const SDL_FRect& r, float radius, Color4B top, Color4B bottom) {
    // A radius over half a side would make the corner arcs cross. A 100 by 40 rect asked for
    // radius 34 gets 20, which rounds its short ends fully.
    radius = std::min({radius, r.w / 2, r.h / 2});
    std::vector<SDL_Vertex> vertices;
    auto at = [&](float x, float y) {
        float t = r.h > 0 ? (y - r.y) / r.h : 0.0f;
        vertices.push_back(SDL_Vertex{{x, y}, sdlColour(mixed(top, bottom, t)), {0, 0}});
    };
    // Vertex 0 is the centre of a triangle fan; the rim vertices follow it from index 1.
    at(r.x + r.w / 2, r.y + r.h / 2);
    const float corners[4][3] = {{r.x + r.w - radius, r.y + radius, -90.0f},
                                 {r.x + r.w - radius, r.y + r.h - radius, 0.0f},
                                 {r.x + radius, r.y + r.h - radius, 90.0f},
                                 {r.x + radius, r.y + radius, 180.0f}};
    // Corners run top right, bottom right, bottom left, top left. Each arc sweeps 90 degrees from
    // its start angle, clockwise on screen because y points down, so the rim comes out in order
    // and the straight sides are simply the gaps between arcs.
    for (const auto& corner : corners)
        for (int i = 0; i <= kCornerSteps; ++i) {
            float angle = (corner[2] + 90.0f * i / kCornerSteps) * 3.14159265f / 180.0f;
            at(corner[0] + radius * std::cos(angle), corner[1] + radius * std::sin(angle));
        }
    std::vector<int> indices;
    const int rim = static_cast<int>(vertices.size()) - 1;
    // Four corners of 9 points make 36 rim vertices. The modulo closes the fan: triangle 1 is (0,
    // 1, 2) and triangle 36 is (0, 36, 1).
    for (int i = 1; i <= rim; ++i) indices.insert(indices.end(), {0, i, i % rim + 1});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_FRect inset(const SDL_FRect& r, float by) {
    return SDL_FRect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

Rect visibleArea() {
    engine::Director* director = engine::Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    engine::Size size = director->getVisibleSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

// `design` as an SDL rect of renderer pixels.
SDL_FRect pixelRect(const engine::FrameMapping& mapping, const Rect& design) {
    // The design rect's top is its largest y, which becomes the smallest y in pixels. Taking the
    // corners this way keeps the width and height positive.
    Vec2 topLeft = mapping.designToPixel(Vec2(design.getMinX(), design.getMaxY()));
    Vec2 bottomRight = mapping.designToPixel(Vec2(design.getMaxX(), design.getMinY()));
    return SDL_FRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace

// Defined here, where TextDrawer is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
DesktopOverlay::DesktopOverlay() = default;
DesktopOverlay::~DesktopOverlay() = default;

Rect DesktopOverlay::panelRect() {
    Rect area = visibleArea();
    // A visible area 720 points wide gives the full 660; one 640 wide gives 640 - 48 = 592. The
    // height does not adapt.
    float width = std::min(kPanelWidth, area.size.width - 2 * kPanelMargin);
    return Rect(area.getMidX() - width * 0.5f, area.getMidY() - kPanelHeight * 0.5f, width, kPanelHeight);
}

Rect DesktopOverlay::closeButtonRect() {
    Rect panel = panelRect();
    return Rect(panel.getMidX() - kButtonWidth * 0.5f, panel.getMinY() + kButtonBottom, kButtonWidth,
                kButtonHeight);
}

void DesktopOverlay::show(Screen screen) {
    // Replacing the old screen drops its callbacks without running them.
    _screen = std::move(screen);
    _remaining = _screen.countdownSeconds;
    _showing = true;
}

void DesktopOverlay::note(const std::string& text) {
    _noteText = text;
    _noteRemaining = kNoteSeconds;
}

int DesktopOverlay::secondsLeft() const {
    // Rounding up keeps the number above 0 until time is really up: 4.2 seconds left shows 5, and
    // 0.1 shows 1.
    return _showing && _remaining > 0.0f ? static_cast<int>(std::ceil(_remaining)) : 0;
}

void DesktopOverlay::hide() {
    _showing = false;
    _remaining = 0.0f;
}

void DesktopOverlay::update(float seconds) {
    // The note is timed before the early return below, so it also runs out when no screen shows or
    // the screen has no countdown. Clearing the text is what stops it being drawn.
    if (_noteRemaining > 0.0f) {
        _noteRemaining -= seconds;
        if (_noteRemaining <= 0.0f) _noteText.clear();
    }
    if (!_showing || _screen.countdownSeconds <= 0.0f) return;
    _remaining -= seconds;
    if (_remaining > 0.0f) return;
    // The callback is moved out and the screen hidden before it runs. It may call show, which
    // overwrites _screen: run in place, the function would be replaced while executing, and hiding
    // afterwards would take the new screen away. onClose is not called on this path.
    std::function<void()> ended = std::move(_screen.onCountdownEnd);
    hide();
    if (ended) ended();
}

void DesktopOverlay::close() {
    if (!_showing) return;
    // Same order as at the end of a countdown, for the same reason. A second close finds nothing
    // showing and does nothing, so onClose runs at most once per screen.
    std::function<void()> closed = std::move(_screen.onClose);
    hide();
    if (closed) closed();
}

bool DesktopOverlay::handleEvent(const SDL_Event& event, const engine::FrameMapping& mapping) {
    if (!_showing) return false;
    switch (event.type) {
        case SDL_MOUSEBUTTONUP:
            // The screen closes on release, and only when the left button is let go inside the
            // close button. A release elsewhere is still swallowed, so the game never sees it.
            if (event.button.button == SDL_BUTTON_LEFT &&
                closeButtonRect().containsPoint(mapping.pixelToDesign(
                    Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)))))
                close();
            return true;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK)
                close();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT: return true;
        // Other events, such as quitting or window changes, pass through even while a screen
        // shows.
        default: return false;
    }
}

void DesktopOverlay::drawText(SDL_Renderer* renderer, const engine::FrameMapping& mapping,
                              const std::string& text, const std::string& face, float size, Vec2 at,
                              float alignX, Color4B color) {
    if (text.empty()) return;
    // A TextDrawer is made for one renderer, so it is built with the first text and again whenever
    // draw is handed a different renderer.
    if (!_text || _textRenderer != renderer) {
        _text = std::make_unique<TextDrawer>(renderer);
        _textRenderer = renderer;
    }
    engine::Size measured = TextDrawer::measure(text, face, size);
    // `at.y` is the line's vertical middle. With alignX 1 the whole width is taken off, so the
    // text ends at `at.x`.
    Rect line(at.x - measured.width * alignX, at.y - measured.height * 0.5f, measured.width, measured.height);
    _text->drawLine(text, face, size, line, mapping.designToPixelTransform(), mapping.getPixelsPerPointY(),
                    color);
}

void DesktopOverlay::draw(SDL_Renderer* renderer, const engine::FrameMapping& mapping) {
    if (!_showing && _noteText.empty()) return;
    // The backdrop's alpha of 200 dims the game only with blending on; without it the fill would
    // hide the game.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const float pixels = mapping.getPixelsPerPointY();
    const std::string titleFace = faceOf(kTitleFace), bodyFace = faceOf(kBodyFace);
    if (_showing) {
        SDL_SetRenderDrawColor(renderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
        SDL_RenderFillRectF(renderer, nullptr);
        Rect panel = panelRect();
        SDL_FRect panelPixels = pixelRect(mapping, panel);
        // Shapes are stacked from the outside in, each covering the middle of the one before: a
        // full gold shape leaves a 6-point rim. Each radius shrinks by its inset (40 to 34) so
        // that the curves stay parallel.
        fillRounded(renderer, panelPixels, kPanelRadius * pixels, kPanelRim, kPanelRim);
        SDL_FRect inside = inset(panelPixels, kPanelRimWidth * pixels);
        fillRounded(renderer, inside, (kPanelRadius - kPanelRimWidth) * pixels, kPanelTop, kPanelBottom);
        SDL_FRect line = inset(panelPixels, kInnerLineInset * pixels);
        fillRounded(renderer, line, (kPanelRadius - kInnerLineInset) * pixels, kPanelInnerLine,
                    kPanelInnerLine);
        // Refilling 2 points further in leaves just a thin pale outline of the shape above. The
        // mixed colours lie slightly inside the panel's gradient, so the refill nearly matches the
        // panel around it.
        fillRounded(renderer, inset(line, 2 * pixels), (kPanelRadius - kInnerLineInset - 2) * pixels,
                    mixed(kPanelTop, kPanelBottom, 0.05f), mixed(kPanelTop, kPanelBottom, 0.97f));
        drawText(renderer, mapping, _screen.title, titleFace, kTitleSize,
                 Vec2(panel.getMidX(), panel.getMaxY() - kTitleBelowTop), 0.5f, kInk);
        float y = panel.getMaxY() - kFirstLineBelowTop;
        for (const std::string& text : _screen.lines) {
            std::size_t split = text.find(kColumnBreak);
            if (split == std::string::npos) {
                // A line wider than the panel leaves room for is set smaller, never cut.
                float room = panel.size.width - 2 * kColumnMargin;
                float width = TextDrawer::measure(text, bodyFace, kLineSize).width;
                // With 560 points of room, a line measuring 700 is set at 28 * 560 / 700 = 22.4.
                float size = width > room ? kLineSize * room / width : kLineSize;
                drawText(renderer, mapping, text, bodyFace, size, Vec2(panel.getMidX(), y), 0.5f, kBodyInk);
            } else {
                std::string right = text.substr(split + 1);
                drawText(renderer, mapping, text.substr(0, split), bodyFace, kLineSize,
                         Vec2(panel.getMinX() + kColumnMargin, y), 0.0f, kBodyInk);
                // The state must equal kDoneMark exactly to get the done colour; any other text is
                // drawn as locked.
                drawText(renderer, mapping, right, titleFace, kLineSize + 4,
                         Vec2(panel.getMaxX() - kColumnMargin, y), 1.0f,
                         right == kDoneMark ? kDoneInk : kLockedInk);
            }
            // An empty line draws nothing but still moves down, so it works as a spacer.
            y -= kLineSpacing;
        }
        Rect button = closeButtonRect();
        if (int left = secondsLeft(); left > 0)
            drawText(renderer, mapping, std::to_string(left), titleFace, kCountdownSize,
                     Vec2(panel.getMidX(), button.getMaxY() + kCountdownAboveButton), 0.5f, kInk);
        SDL_FRect buttonPixels = pixelRect(mapping, button);
        fillRounded(renderer, buttonPixels, kButtonRadius * pixels, kButtonRim, kButtonRim);
        fillRounded(renderer, inset(buttonPixels, kButtonRimWidth * pixels),
                    (kButtonRadius - kButtonRimWidth) * pixels, kButtonTopColour, kButtonBottomColour);
        drawText(renderer, mapping, _screen.closeLabel, titleFace, kButtonTextSize,
                 Vec2(button.getMidX(), button.getMidY()), 0.5f, kInk);
    }
    // Drawn last, so a note stays readable above a screen's backdrop.
    if (!_noteText.empty()) {
        Rect area = visibleArea();
        Rect box(area.getMinX() + kNoteMargin, area.getMinY() + kNoteAboveBottom,
                 area.size.width - 2 * kNoteMargin, kNoteHeight);
        SDL_FRect boxPixels = pixelRect(mapping, box);
        fillRounded(renderer, boxPixels, kNoteRadius * pixels, kPanelRim, kPanelRim);
        fillRounded(renderer, inset(boxPixels, 3 * pixels), (kNoteRadius - 3) * pixels, kNoteFill, kNoteFill);
        drawText(renderer, mapping, _noteText, bodyFace, kNoteSize, Vec2(box.getMidX(), box.getMidY()), 0.5f,
                 kBodyInk);
    }
}

}  // namespace desktop

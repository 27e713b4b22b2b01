#include "desktop/DesktopOverlay.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "desktop/TextDrawer.h"
#include "engine/render/FrameMapping.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

constexpr Color4B kBackdrop{12, 14, 24, 235};
constexpr Color4B kPanel{40, 48, 78, 255};
constexpr Color4B kPanelEdge{150, 170, 230, 255};
constexpr Color4B kButton{230, 90, 70, 255};
constexpr Color4B kInk{245, 245, 250, 255};
constexpr Color4B kNoteFill{20, 20, 20, 220};
constexpr float kTitleSize = 56.0f;
constexpr float kCountdownSize = 160.0f;
constexpr float kLineSize = 30.0f;
constexpr float kButtonTextSize = 36.0f;
constexpr float kNoteSize = 26.0f;
constexpr float kTitleBelowTop = 80.0f;
constexpr float kFirstLineBelowTop = 170.0f;
constexpr float kLineSpacing = 44.0f;
constexpr float kCountdownAboveButton = 170.0f;
constexpr float kNoteHeight = 60.0f;
constexpr float kNoteAboveBottom = 40.0f;
constexpr float kNoteMargin = 30.0f;

Rect visibleArea() {
    engine::Director* director = engine::Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    engine::Size size = director->getVisibleSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

// `design` as an SDL rect of renderer pixels.
SDL_FRect pixelRect(const engine::FrameMapping& mapping, const Rect& design) {
    Vec2 topLeft = mapping.designToPixel(Vec2(design.getMinX(), design.getMaxY()));
    Vec2 bottomRight = mapping.designToPixel(Vec2(design.getMaxX(), design.getMinY()));
    return SDL_FRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void fill(SDL_Renderer* renderer, const SDL_FRect* rect, Color4B color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, rect);
}

}  // namespace

DesktopOverlay::DesktopOverlay() = default;
DesktopOverlay::~DesktopOverlay() = default;

Rect DesktopOverlay::panelRect() {
    Rect area = visibleArea();
    return Rect(area.getMidX() - kPanelWidth * 0.5f, area.getMidY() - kPanelHeight * 0.5f, kPanelWidth,
                kPanelHeight);
}

Rect DesktopOverlay::closeButtonRect() {
    Rect panel = panelRect();
    return Rect(panel.getMidX() - kButtonWidth * 0.5f, panel.getMinY() + kButtonBottom, kButtonWidth,
                kButtonHeight);
}

void DesktopOverlay::show(Screen screen) {
    _screen = std::move(screen);
    _remaining = _screen.countdownSeconds;
    _showing = true;
}

void DesktopOverlay::note(const std::string& text) {
    _noteText = text;
    _noteRemaining = kNoteSeconds;
}

int DesktopOverlay::secondsLeft() const {
    return _showing && _remaining > 0.0f ? static_cast<int>(std::ceil(_remaining)) : 0;
}

void DesktopOverlay::hide() {
    _showing = false;
    _remaining = 0.0f;
}

void DesktopOverlay::update(float seconds) {
    if (_noteRemaining > 0.0f) {
        _noteRemaining -= seconds;
        if (_noteRemaining <= 0.0f) _noteText.clear();
    }
    if (!_showing || _screen.countdownSeconds <= 0.0f) return;
    _remaining -= seconds;
    if (_remaining > 0.0f) return;
    std::function<void()> ended = std::move(_screen.onCountdownEnd);
    hide();
    if (ended) ended();
}

void DesktopOverlay::close() {
    if (!_showing) return;
    std::function<void()> closed = std::move(_screen.onClose);
    hide();
    if (closed) closed();
}

bool DesktopOverlay::handleEvent(const SDL_Event& event, const engine::FrameMapping& mapping) {
    if (!_showing) return false;
    switch (event.type) {
        case SDL_MOUSEBUTTONUP:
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
        default: return false;
    }
}

void DesktopOverlay::drawText(SDL_Renderer* renderer, const engine::FrameMapping& mapping,
                              const std::string& text, float size, Vec2 centre, Color4B color) {
    if (text.empty()) return;
    if (!_text || _textRenderer != renderer) {
        _text = std::make_unique<TextDrawer>(renderer);
        _textRenderer = renderer;
    }
    engine::Size measured = TextDrawer::measure(text, kFont, size);
    Rect line(centre.x - measured.width * 0.5f, centre.y - measured.height * 0.5f, measured.width,
              measured.height);
    _text->drawLine(text, kFont, size, line, mapping.designToPixelTransform(), mapping.getPixelsPerPointY(),
                    color);
}

void DesktopOverlay::draw(SDL_Renderer* renderer, const engine::FrameMapping& mapping) {
    if (!_showing && _noteText.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (_showing) {
        fill(renderer, nullptr, kBackdrop);
        Rect panel = panelRect();
        SDL_FRect panelPixels = pixelRect(mapping, panel);
        fill(renderer, &panelPixels, kPanel);
        SDL_SetRenderDrawColor(renderer, kPanelEdge.r, kPanelEdge.g, kPanelEdge.b, kPanelEdge.a);
        SDL_RenderDrawRectF(renderer, &panelPixels);
        drawText(renderer, mapping, _screen.title, kTitleSize,
                 Vec2(panel.getMidX(), panel.getMaxY() - kTitleBelowTop), kInk);
        float y = panel.getMaxY() - kFirstLineBelowTop;
        for (const std::string& line : _screen.lines) {
            drawText(renderer, mapping, line, kLineSize, Vec2(panel.getMidX(), y), kInk);
            y -= kLineSpacing;
        }
        Rect button = closeButtonRect();
        if (int left = secondsLeft(); left > 0)
            drawText(renderer, mapping, std::to_string(left), kCountdownSize,
                     Vec2(panel.getMidX(), button.getMaxY() + kCountdownAboveButton), kInk);
        SDL_FRect buttonPixels = pixelRect(mapping, button);
        fill(renderer, &buttonPixels, kButton);
        drawText(renderer, mapping, _screen.closeLabel, kButtonTextSize,
                 Vec2(button.getMidX(), button.getMidY()), kInk);
    }
    if (!_noteText.empty()) {
        Rect area = visibleArea();
        Rect box(area.getMinX() + kNoteMargin, area.getMinY() + kNoteAboveBottom,
                 area.size.width - 2 * kNoteMargin, kNoteHeight);
        SDL_FRect boxPixels = pixelRect(mapping, box);
        fill(renderer, &boxPixels, kNoteFill);
        drawText(renderer, mapping, _noteText, kNoteSize, Vec2(box.getMidX(), box.getMidY()), kInk);
    }
}

}  // namespace desktop

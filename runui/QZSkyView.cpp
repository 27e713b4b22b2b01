#include "runui/QZSkyView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Factory.h"
#include "engine/ui/Sprite.h"
#include "run/QZGameManager.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZImpactEffects.h"

namespace {

constexpr float kTileOverlap = 2.0f;  // points
constexpr const char* kStarsFrame = "skyStars.png";
constexpr const char* kMoonFrame = "skyMoon.png";
constexpr float kMoonBelowTop = 250.0f;  // its centre below the top of the screen, in the middle
constexpr const char* kLeftTowersFrame = "skylineLeft.png";
constexpr const char* kLeftLightsFrame = "skylineLeftLights.png";
constexpr const char* kRightTowersFrame = "skylineRight.png";
constexpr const char* kRightLightsFrame = "skylineRightLights.png";

struct LevelMood {
    const char* level;
    float mood;
};
constexpr LevelMood kLevelMoods[] = {{"Easy", 0.0f}, {"Medium", 0.6f}, {"Hard", 1.0f}};

// What each tint becomes at night (white at dusk: the art as drawn).
constexpr engine::Color3B kSkyAtNight{112, 100, 168};
constexpr engine::Color3B kCloudsAtNight{120, 112, 170};
constexpr engine::Color3B kTowersAtNight{165, 150, 205};
constexpr engine::Color3B kWallsAtNight{186, 176, 222};
// Opacity of the stars and of the lit windows, at dusk and at night.
constexpr float kStarsAtDusk = 110.0f, kStarsAtNight = 255.0f;
constexpr float kLightsAtDusk = 40.0f, kLightsAtNight = 255.0f;

uint8_t mix(uint8_t dusk, uint8_t night, float mood) {
    return static_cast<uint8_t>(std::lround(dusk + (static_cast<float>(night) - dusk) * mood));
}

engine::Color3B tint(engine::Color3B night, float mood) {
    return {mix(255, night.r, mood), mix(255, night.g, mood), mix(255, night.b, mood)};
}

uint8_t opacity(float dusk, float night, float mood) {
    return static_cast<uint8_t>(std::lround(std::clamp(dusk + (night - dusk) * mood, 0.0f, 255.0f)));
}

// `offset` folded into [0, tile).
float wrapped(float offset, float tile) {
    float folded = std::fmod(offset, tile);
    return folded < 0 ? folded + tile : folded;
}

}  // namespace

float QZSkyView::moodForLevel(const std::string& level) {
    for (const LevelMood& entry : kLevelMoods)
        if (level == entry.level) return entry.mood;
    return 0.0f;
}

QZSkyView* QZSkyView::create(engine::Sprite* sky, engine::Vec2 origin, engine::Size visible) {
    auto* view = new QZSkyView;
    return engine::finishCreate(view, view->initWithSky(sky, origin, visible));
}

bool QZSkyView::initWithSky(engine::Sprite* sky, engine::Vec2 origin, engine::Size visible) {
    if (!Node::init()) return false;
    _sky = sky;
    _origin = origin;
    _visible = visible;
    addStrip(_stars, kStarsFrame, nullptr, origin.x, engine::Vec2(0, 0));
    engine::Sprite* moon = engine::Sprite::createWithSpriteFrameName(kMoonFrame);
    moon->setPosition(origin.x + visible.width / 2, origin.y + visible.height - kMoonBelowTop);
    addChild(moon);
    addStrip(_towers, kLeftTowersFrame, kLeftLightsFrame, origin.x, engine::Vec2(0, 0));
    addStrip(_towers, kRightTowersFrame, kRightLightsFrame, origin.x + visible.width, engine::Vec2(1, 0));
    if (QZGameManager* game = QZGameManager::current()) _mood = moodForLevel(game->patternLevel);
    placeLayers();
    applyMood();
    scheduleUpdate();
    return true;
}

// Enough tiles of `frame` to cover the visible height while they scroll one tile down.
void QZSkyView::addStrip(std::vector<engine::Sprite*>& strip, const char* frame, const char* lights, float x,
                         engine::Vec2 anchor) {
    engine::Sprite* first = engine::Sprite::createWithSpriteFrameName(frame);
    float tile = first->getContentSize().height;
    int count = tile > 0 ? static_cast<int>(std::ceil(_visible.height / tile)) + 1 : 1;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = i == 0 ? first : engine::Sprite::createWithSpriteFrameName(frame);
        sprite->setAnchorPoint(anchor);
        sprite->setPositionX(x);
        addChild(sprite);
        strip.push_back(sprite);
        if (lights == nullptr) continue;
        engine::Sprite* lit = engine::Sprite::createWithSpriteFrameName(lights);
        lit->setAnchorPoint(engine::Vec2(0, 0));
        lit->setPosition(0, 0);
        sprite->addChild(lit);
        _lights.push_back(lit);
    }
}

void QZSkyView::tintWithSky(engine::Node* node) {
    _tinted.push_back(node);
    applyMood();
}

void QZSkyView::update(float dt) {
    if (!QZImpactEffects::isShown()) return;
    // Only what changed is set again: the walls stand still under a popup, and the mood holds
    // between two levels (the four wall segments are recycled, never made anew, so they keep
    // their tint).
    float scrolledBefore = _scrolled;
    measureScroll();
    if (_scrolled != scrolledBefore) placeLayers();
    if (QZGameManager* game = QZGameManager::current()) {
        float target = moodForLevel(game->patternLevel);
        float step = kMoodPerSecond * std::max(dt, 0.0f);
        _mood = _mood < target ? std::min(target, _mood + step) : std::max(target, _mood - step);
    }
    if (_mood != _appliedMood) applyMood();
}

// The lower-left segment's fall since the last frame; a recycle (a new lower segment) moves
// nothing in its frame.
void QZSkyView::measureScroll() {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || game->wallManager == nullptr || game->wallManager->lowerLeftWall == nullptr)
        return;
    const engine::Node* wall = game->wallManager->lowerLeftWall;
    float y = wall->getPositionY();
    if (wall == _lastWall && y < _lastWallY) _scrolled += _lastWallY - y;
    _lastWall = wall;
    _lastWallY = y;
}

// Tiles overlap by kTileOverlap so that no seam of sky shows between two of them.
void QZSkyView::placeLayers() {
    auto stack = [this](std::vector<engine::Sprite*>& strip, float share) {
        for (std::size_t i = 0; i < strip.size();) {
            // One column of tiles: the strip holds the left and right columns one after another.
            float pitch = strip[i]->getContentSize().height - kTileOverlap;
            float x = strip[i]->getPositionX();
            float fall = pitch > 0 ? wrapped(_scrolled * share, pitch) : 0.0f;
            int row = 0;
            for (; i < strip.size() && strip[i]->getPositionX() == x; ++i, ++row)
                strip[i]->setPositionY(_origin.y + row * pitch - fall);
        }
    };
    stack(_stars, kStarShare);
    stack(_towers, kTowerShare);
}

void QZSkyView::applyMood() {
    _appliedMood = _mood;
    if (_sky) _sky->setColor(tint(kSkyAtNight, _mood));
    for (engine::Node* node : _tinted) node->setColor(tint(kCloudsAtNight, _mood));
    for (engine::Sprite* star : _stars) star->setOpacity(opacity(kStarsAtDusk, kStarsAtNight, _mood));
    for (engine::Sprite* tower : _towers) tower->setColor(tint(kTowersAtNight, _mood));
    for (engine::Sprite* lit : _lights) lit->setOpacity(opacity(kLightsAtDusk, kLightsAtNight, _mood));
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || game->wallManager == nullptr) return;
    QZWallManager& walls = *game->wallManager;
    for (engine::Node* wall :
         {static_cast<engine::Node*>(walls.lowerLeftWall), static_cast<engine::Node*>(walls.upperLeftWall),
          static_cast<engine::Node*>(walls.lowerRightWall), static_cast<engine::Node*>(walls.upperRightWall)})
        if (wall) wall->setColor(tint(kWallsAtNight, _mood));
}

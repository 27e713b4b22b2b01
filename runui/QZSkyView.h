// QZSkyView: the sky's moving layers behind the walls, and the run's mood.
//
// Built by the HUD on the live run scene just above the sky picture: a layer of stars, the
// moon (it stays where it is and keeps its light) and, on
// either side of the shaft, far towers with windows that light up. Every frame it measures how
// far the walls scrolled and moves the stars by kStarShare and the towers by kTowerShare of
// that distance (each layer repeats every tile, so it scrolls forever without a seam): the
// farther a layer, the slower it goes. While the walls stand still (a pause, a death) so
// does the sky.
// Mood: 0 is dusk, 1 is night. It eases towards the level of the pattern being played
// (Easy dusk, Medium evening, Hard night) by kMoodPerSecond: the sky, the clouds and the walls
// darken, the stars brighten and the towers' windows light up.
// Presentation only: it reads the walls and the pattern level and never writes them, draws
// no random number and changes no position the game uses; its nodes have no tag or name the
// game looks up. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class QZSkyView : public engine::Node {
public:
    static constexpr float kStarShare = 0.03f;   // of the walls' scroll
    static constexpr float kTowerShare = 0.22f;  // of the walls' scroll
    static constexpr float kMoodPerSecond = 0.2f;
    // Mood a pattern level calls for; an unknown level is dusk.
    static float moodForLevel(const std::string& level);

    // `sky` is the sky picture it tints; the layers fill the visible area from `origin`.
    static QZSkyView* create(engine::Sprite* sky, engine::Vec2 origin, engine::Size visible);

    // Nodes tinted with the sky (the clouds).
    void tintWithSky(engine::Node* node);
    void update(float dt) override;

    float mood() const { return _mood; }
    // Distance the walls have scrolled since the run began, in points.
    float scrolled() const { return _scrolled; }

protected:
    QZSkyView() = default;
    bool initWithSky(engine::Sprite* sky, engine::Vec2 origin, engine::Size visible);

private:
    void addStrip(std::vector<engine::Sprite*>& strip, const char* frame, const char* lights, float x,
                  engine::Vec2 anchor);
    void measureScroll();
    void placeLayers();
    void applyMood();

    engine::Sprite* _sky = nullptr;  // non-owning: a child of the run scene
    engine::Vec2 _origin;
    engine::Size _visible;
    std::vector<engine::Sprite*> _stars;      // children, stacked one tile apart
    std::vector<engine::Sprite*> _towers;     // children, both sides
    std::vector<engine::Sprite*> _lights;     // children of the towers
    std::vector<engine::Node*> _tinted;       // non-owning: children of the run scene
    const engine::Node* _lastWall = nullptr;  // the lower-left segment seen last frame
    float _lastWallY = 0.0f;
    float _scrolled = 0.0f;
    float _mood = 0.0f;
    float _appliedMood = 0.0f;  // the mood the nodes were last tinted for
};

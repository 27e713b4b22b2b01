// SkeletonViewerScene: one skeleton playing in the middle of the window, for artists.
//
// The skeleton is fitted into kFill of the design size (its setup bounds, centred) and plays
// its animations by name order, looping. A status line at the top says which animation
// plays, its time, and what is toggled. Keys (the engine's key codes):
//   Left / Right   the previous / next animation
//   Space          pause or resume
//   Enter          while paused: step one frame (kStepSeconds)
//   Up / Down      show or hide the bones / the bounds
//   Back (Escape)  quit
// A skeleton that does not load shows its log line in the status line.
#pragma once

#include <string>

#include "desktop/SkeletonDebugOverlay.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/SkeletonAnimation.h"

namespace desktop {

struct SkeletonViewerSettings {
    std::string skeletonFile;  // full paths
    std::string atlasFile;
    std::string animation;  // "" : the first by name
    bool showBones = false;
    bool showBounds = false;
};

class SkeletonViewerScene : public engine::Scene {
public:
    static constexpr float kFill = 0.8f;
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr float kStatusSize = 16.0f;  // points
    static constexpr const char* kStatusFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static SkeletonViewerScene* create(const SkeletonViewerSettings& settings);

    // What the keys do, callable from tests.
    void press(engine::KeyCode key);
    const std::string& getPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }
    engine::SkeletonAnimation* getSkeleton() const { return _skeleton; }
    SkeletonDebugOverlay* getOverlay() const { return _overlay; }

    void update(float dt) override;

private:
    SkeletonViewerScene() = default;
    bool initWith(const SkeletonViewerSettings& settings);
    void play(int index);
    void showStatus();

    engine::SkeletonAnimation* _skeleton = nullptr;  // non-owning: a child
    SkeletonDebugOverlay* _overlay = nullptr;        // non-owning: a child
    engine::Label* _status = nullptr;                // non-owning: a child
    std::string _playing;
    int _index = 0;
    bool _paused = false;
};

}  // namespace desktop

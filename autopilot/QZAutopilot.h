// QZAutopilot: a machine player that decides, frame by frame, whether to tap.
//
// It plays what is on screen: after each frame it reads the live run (QZWorldView: hazards,
// prizes, their motion; the hero; the power-up flags) and plays forward copies of the future
// over a horizon of frames with a model of the collision test's rules (QZHeroPath for the
// hero's boxes). A plan is a choice of tap frames; it is safe when no box of the hero meets a
// box that would kill him in that frame under the rules of the collision test (what defeats,
// what the shield or a running power-up absorbs, what kills in the air and on a wall). It
// never changes the run: the caller performs the tap it asks for.
// Policy: while staying is safe through the horizon it stays, unless a safe leap reaches
// more prizes (hearts, tokens, pickups); in danger it leaps a few frames before the last
// frame of the first safe window, so small errors of the model fall inside the window. A
// decision with no safe plan at all is counted: the screen, as the model sees it, cannot be
// survived. The shield is not counted on when a plan without it exists.
// A plan is kept while the world goes as it predicted: each plan plays its hazards
// `replanFrames` beyond the horizon, and a later frame whose hazards, flashes, scroll and
// powers are the ones it foresaw decides from the same tables, over its own horizon, as a
// fresh plan would. Anything it did not foresee (a hazard new, gone or off its path, a
// camera's flash out of step, a recycle the walls did not make, a leap learnt, the shield)
// plans again, as does the end of the span.
// Main thread only.
#pragma once

#include <utility>
#include <vector>

#include "autopilot/QZHeroPath.h"
#include "autopilot/QZWorldView.h"

class QZGameManager;
class QZCharacterSprite;

class QZAutopilot {
public:
    struct Options {
        bool collectPrizes = true;
        int horizonFrames = 72;  // how far ahead plans are played
        int tapMargin = 3;       // safe tap frames left in the window when it leaps
        int replanFrames = 24;   // frames a plan is kept at most while the world goes as foreseen
    };

    QZAutopilot();
    explicit QZAutopilot(Options options);

    // After a frame of the live run: true when the next frame should start with a tap.
    bool decide();
    // The same on a given run and hero (the hero's manager says whether he is dead).
    bool decide(const QZGameManager& game, const QZCharacterSprite& hero, bool heroDead);

    // Decisions that found no safe plan (the hero, as the model sees it, cannot survive).
    long hopelessDecisions() const { return _hopeless; }
    // The frame (of this player's decisions) of the first hopeless decision, or -1.
    long firstHopelessFrame() const { return _firstHopeless; }
    long decisions() const { return _decisions; }
    // Decisions that planned afresh (the others went on with the last plan).
    long plans() const { return _plans; }
    const QZHeroPath& heroPath() const { return _path; }

private:
    enum class Known : signed char { Unknown, No, Yes };
    struct Powers {
        bool shield = false;
        bool major = false;
        bool wingy = false;
        bool operator==(const Powers& other) const {
            return shield == other.shield && major == other.major && wingy == other.wingy;
        }
    };

    bool decideOnWall(bool leftSide);
    void startPlan(const Powers& powers);
    // Whether the world seen now is the one the plan foresaw `elapsed` frames after it began.
    bool goesAsPlanned(int elapsed) const;
    // The last frame a decision looks at: its horizon, counted from the plan's first frame.
    int horizon() const { return _elapsed + _options.horizonFrames; }
    int spanFrames() const { return _options.horizonFrames + _options.replanFrames; }
    // A plan's state besides side and frame: the paparazzi it has knocked down (bit per group).
    using Knocked = unsigned;
    static constexpr int kPaparazziGroups = 3;

    // A hazard of `_near` (by index) in a frame of the horizon: its box and whether it is armed.
    struct NearFrame {
        engine::Rect box;
        bool armed = true;
    };
    const NearFrame& nearAt(std::size_t hazard, int frame) const;
    bool kills(std::size_t hazard, const engine::Rect& heroBox, int frame, bool inAir,
               bool heroLeftSide) const;
    bool knocksDown(std::size_t hazard, const engine::Rect& heroBox, int frame, bool heroLeftSide) const;
    std::vector<Known>& memo(std::vector<Known>* table, Knocked knocked, bool side);
    bool wallSafe(bool side, int frame, Knocked knocked);
    // Whether a tap after `tapFrame` frames leaps safely; `knocked` gains the paparazzi it takes.
    bool leapSafe(bool side, int tapFrame, Knocked& knocked);
    // The same, played through without the tables.
    bool playLeap(bool side, int tapFrame, Knocked& knocked) const;
    bool survives(bool side, int frame, Knocked knocked);
    int firstUnsafeWallFrame(bool side, int after, Knocked knocked);
    int prizesOn(bool leap, bool side, int frames) const;
    void watchLeap(const QZCharacterSprite& hero);

    Options _options;
    QZWorldView _view;
    QZHeroPath _path;
    Powers _powers;
    // The plan: the hazards and the scroll as seen when it began, and the frames since.
    bool _planned = false;
    int _elapsed = 0;
    std::vector<QZWorldView::Hazard> _planHazards;
    QZWorldView::WallScroll _planScroll;
    std::vector<const QZWorldView::Hazard*> _near;  // of `_planHazards`: those that can reach the hero's band
    std::vector<int> _groups;                       // of `_near`: paparazzi group, or -1
    std::vector<std::pair<int, int>> _inBand;       // of `_near`: first, last frame in the band
    std::vector<NearFrame> _nearFrames;             // of `_near`: frames 0 ... span each
    static constexpr int kMemoTables = 2 << kPaparazziGroups;  // [knocked][side]
    std::vector<Known> _wallMemo[kMemoTables], _leapMemo[kMemoTables], _surviveMemo[kMemoTables];
    std::vector<Knocked> _leapKnocks[kMemoTables];

    bool _leapWatched = false;  // a tap was asked for: the next frames show the leap
    bool _leapFromLeft = false;
    std::vector<engine::Rect> _leapBoxes;
    long _decisions = 0;
    long _plans = 0;
    long _hopeless = 0;
    long _firstHopeless = -1;
};

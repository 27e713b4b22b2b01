#include "autopilot/QZAutopilot.h"

#include <algorithm>
#include <cmath>

#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "world/QKCollisionManager.h"
#include "world/QZPowerUpManger.h"

namespace {

// How far beyond a leap the prizes of a plan are counted, in frames.
constexpr int kPrizeLookBeyondLeap = 12;

}  // namespace

QZAutopilot::QZAutopilot() : QZAutopilot(Options{}) {}

QZAutopilot::QZAutopilot(Options options) : _options(options) {}

bool QZAutopilot::decide() {
    QZGameScene* scene = QZGameScene::current();
    QZGameManager* game = QZGameManager::current();
    if (scene == nullptr || game == nullptr || scene->characterManager == nullptr ||
        scene->characterManager->character == nullptr)
        return false;
    return decide(*game, *scene->characterManager->character, scene->characterManager->isCharacterDead);
}

bool QZAutopilot::decide(const QZGameManager& game, const QZCharacterSprite& hero, bool heroDead) {
    ++_decisions;
    _view.observe(game);
    if (!_path.calibrated()) _path.calibrate(game, hero);
    if (heroDead) {
        _leapWatched = false;
        _planned = false;
        return false;
    }
    const QZPowerUpManger& powerUps = *game.powerUpManager;
    Powers powers{powerUps.shieldActive, game.isAnyPowerUPisActivated(), powerUps.wingyHeartActive};
    // A power-up begun in the air (a kill in the leap can start one) carries the hero off the
    // leap's path: what follows is a flight, not a leap to learn.
    if (powers.major) _leapWatched = false;
    watchLeap(hero);
    // A running flight or blast carries the hero through everything; taps would only land him.
    if (!hero.isOnWall || powers.major) {
        _planned = false;
        return false;
    }

    // First without the shield; only when no such plan exists does the shield count.
    Powers unshielded = powers;
    unshielded.shield = false;
    bool leftSide = hero.isOnLeftSide;
    if (_planned && _powers == unshielded && _elapsed < _options.replanFrames &&
        goesAsPlanned(_elapsed + 1)) {
        ++_elapsed;
        for (std::vector<Known>& table : _surviveMemo) std::fill(table.begin(), table.end(), Known::Unknown);
    } else {
        startPlan(unshielded);
    }
    _planned = true;
    if (powers.shield && !_near.empty() && !survives(leftSide, _elapsed, 0)) {
        startPlan(powers);
        _planned = false;  // the tables are the shield's now
    }
    bool tap = decideOnWall(leftSide);
    if (tap) {
        _leapWatched = true;
        _leapFromLeft = leftSide;
        _leapBoxes.clear();
    }
    return tap;
}

// Records the boxes of a leap the autopilot asked for, from the tap's frame to the landing.
void QZAutopilot::watchLeap(const QZCharacterSprite& hero) {
    if (!_leapWatched) return;
    if (hero.isOnWall && _leapBoxes.empty()) {  // the tap made no leap
        _leapWatched = false;
        return;
    }
    _leapBoxes.push_back(QZHeroPath::boxOf(hero));
    if (hero.isOnWall) {
        _path.learnLeap(_leapFromLeft, _leapBoxes);
        _leapWatched = false;
        _planned = false;  // the plan's leaps were the old ones
    }
}

void QZAutopilot::startPlan(const Powers& powers) {
    ++_plans;
    _powers = powers;
    _elapsed = 0;
    const int span = spanFrames();
    const std::size_t frames = static_cast<std::size_t>(span + 2);
    for (int table = 0; table < kMemoTables; ++table) {
        _wallMemo[table].assign(frames, Known::Unknown);
        _leapMemo[table].assign(frames, Known::Unknown);
        _surviveMemo[table].assign(frames, Known::Unknown);
        _leapKnocks[table].assign(frames, 0);
    }
    // The plan keeps its own copy of what it saw: the view's lists are read afresh each frame.
    _planScroll = _view.scroll();
    _planHazards = _view.hazards();
    for (QZWorldView::Hazard& hazard : _planHazards)
        if (hazard.scroll != nullptr) hazard.scroll = &_planScroll;
    // Only hazards whose height range over the span meets the hero's band can matter.
    float bandLow = _path.wallBox(true).getMinY(), bandHigh = _path.wallBox(true).getMaxY();
    for (bool side : {false, true})
        for (int step = 1; step <= _path.leapFrames(side); ++step) {
            bandLow = std::min(bandLow, _path.leapBox(side, step).getMinY());
            bandHigh = std::max(bandHigh, _path.leapBox(side, step).getMaxY());
        }
    _near.clear();
    _groups.clear();
    _inBand.clear();
    _nearFrames.clear();
    std::vector<const void*> paparazzi;
    std::vector<NearFrame> seen(static_cast<std::size_t>(span) + 1);
    for (const QZWorldView::Hazard& hazard : _planHazards) {
        const engine::Rect now = hazard.boxAt(0), later = hazard.boxAt(span);
        if (std::max(now.getMaxY(), later.getMaxY()) < bandLow ||
            std::min(now.getMinY(), later.getMinY()) > bandHigh)
            continue;
        int group = -1;
        if (hazard.paparazzi != nullptr) {
            auto known = std::find(paparazzi.begin(), paparazzi.end(), hazard.paparazzi);
            if (known != paparazzi.end()) {
                group = static_cast<int>(known - paparazzi.begin());
            } else if (paparazzi.size() < kPaparazziGroups) {
                group = static_cast<int>(paparazzi.size());
                paparazzi.push_back(hazard.paparazzi);
            }
        }
        // The frames in which its height range meets the band (it moves in a straight line).
        int first = -1, last = -1;
        for (int frame = 0; frame <= span; ++frame) {
            const engine::Rect box = hazard.boxAt(frame);
            seen[static_cast<std::size_t>(frame)] = NearFrame{box, hazard.armedAt(frame)};
            if (box.getMaxY() < bandLow || box.getMinY() > bandHigh) continue;
            if (first < 0) first = frame;
            last = frame;
        }
        if (first < 0) continue;
        _near.push_back(&hazard);
        _groups.push_back(group);
        _inBand.emplace_back(first, last);
        _nearFrames.insert(_nearFrames.end(), seen.begin(), seen.end());
    }
}

bool QZAutopilot::goesAsPlanned(int elapsed) const {
    // Far below what any box or rule turns on: the rounding of the same motion read twice.
    constexpr float kTolerance = 0.02f;
    auto close = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    const std::vector<QZWorldView::Hazard>& seen = _view.hazards();
    if (seen.size() != _planHazards.size()) return false;
    if (!_view.scroll().continues(_planScroll, elapsed, spanFrames() - elapsed, kTolerance)) return false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const QZWorldView::Hazard &now = seen[i], &was = _planHazards[i];
        if (now.tag != was.tag || now.sliding != was.sliding || now.flashes != was.flashes ||
            now.jumpDefeatable != was.jumpDefeatable || now.onLeftWall != was.onLeftWall ||
            now.holdingZone != was.holdingZone || now.paparazzi != was.paparazzi ||
            (now.scroll == nullptr) != (was.scroll == nullptr))
            return false;
        if (now.flashes && now.flashPhase != was.flashPhase - elapsed) return false;
        const engine::Rect foreseen = was.boxAt(elapsed);
        if (!close(now.box.origin.x, foreseen.origin.x) || !close(now.box.origin.y, foreseen.origin.y) ||
            !close(now.box.size.width, foreseen.size.width) ||
            !close(now.box.size.height, foreseen.size.height) || !close(now.velocity.x, was.velocity.x) ||
            !close(now.velocity.y, was.velocity.y))
            return false;
    }
    return true;
}

const QZAutopilot::NearFrame& QZAutopilot::nearAt(std::size_t hazard, int frame) const {
    return _nearFrames[hazard * static_cast<std::size_t>(spanFrames() + 1) + static_cast<std::size_t>(frame)];
}

std::vector<QZAutopilot::Known>& QZAutopilot::memo(std::vector<Known>* table, Knocked knocked, bool side) {
    return table[knocked * 2 + (side ? 1 : 0)];
}

// The collision test's rules, for one hazard met in `frame` (a knocked-down paparazzi's
// zone and light are gone).
bool QZAutopilot::kills(std::size_t index, const engine::Rect& heroBox, int frame, bool inAir,
                        bool heroLeftSide) const {
    const QZWorldView::Hazard& hazard = *_near[index];
    const NearFrame& at = nearAt(index, frame);
    if (!at.armed || !at.box.intersectsRect(heroBox)) return false;
    if (hazard.sliding) return !_powers.major && !_powers.shield;
    if (inAir && hazard.tag == QKCollisionManager::kLaserZoneTag && hazard.onLeftWall != heroLeftSide &&
        !_powers.wingy)
        return false;  // leaping into a paparazzi from the other wall knocks him down
    if (_powers.shield && !_powers.major && !hazard.holdingZone && (!hazard.jumpDefeatable || !inAir))
        return false;
    if (_powers.major) return false;
    if (inAir && hazard.jumpDefeatable) return false;
    return !hazard.holdingZone;
}

bool QZAutopilot::knocksDown(std::size_t index, const engine::Rect& heroBox, int frame,
                             bool heroLeftSide) const {
    const QZWorldView::Hazard& hazard = *_near[index];
    return hazard.tag == QKCollisionManager::kLaserZoneTag && hazard.onLeftWall != heroLeftSide &&
           !_powers.wingy && nearAt(index, frame).box.intersectsRect(heroBox);
}

bool QZAutopilot::wallSafe(bool side, int frame, Knocked knocked) {
    Known& known = memo(_wallMemo, knocked, side)[static_cast<std::size_t>(frame)];
    if (known == Known::Unknown) {
        const engine::Rect box = _path.wallBox(side);
        bool safe = true;
        for (std::size_t i = 0; i < _near.size() && safe; ++i) {
            const int group = _groups[i];
            if (group >= 0 && (knocked >> group & 1u)) continue;
            if (frame < _inBand[i].first || frame > _inBand[i].second) continue;
            safe = !kills(i, box, frame, false, side);
        }
        known = safe ? Known::Yes : Known::No;
    }
    return known == Known::Yes;
}

// A tap after `tapFrame` frames: the leap's frames (cut at the horizon) all safe. A paparazzi
// knocked down in one frame is gone from the next. A leap that ends within the horizon is the
// same whichever decision asks, so it is remembered for the plan; a cut one only for this one.
bool QZAutopilot::leapSafe(bool side, int tapFrame, Knocked& knocked) {
    const int steps = _path.leapFrames(side);
    if (tapFrame + steps > horizon()) return playLeap(side, tapFrame, knocked);
    const std::size_t at = static_cast<std::size_t>(tapFrame);
    const std::size_t table = knocked * 2 + (side ? 1 : 0);
    Known& known = _leapMemo[table][at];
    if (known == Known::Unknown) {
        Knocked after = knocked;
        known = playLeap(side, tapFrame, after) ? Known::Yes : Known::No;
        _leapKnocks[table][at] = after;
    }
    knocked = _leapKnocks[table][at];
    return known == Known::Yes;
}

bool QZAutopilot::playLeap(bool side, int tapFrame, Knocked& knocked) const {
    bool safe = true;
    Knocked after = knocked;
    const int steps = _path.leapFrames(side);
    for (int step = 1; step <= steps && safe; ++step) {
        const int frame = tapFrame + step;
        if (frame > horizon()) break;
        const bool landed = step == steps;
        const engine::Rect box = _path.leapBox(side, step);
        Knocked thisFrame = after;
        for (std::size_t i = 0; i < _near.size() && safe; ++i) {
            const int group = _groups[i];
            if (group >= 0 && (after >> group & 1u)) continue;
            if (frame < _inBand[i].first || frame > _inBand[i].second) continue;
            if (kills(i, box, frame, !landed, landed ? !side : side)) safe = false;
            if (!landed && group >= 0 && knocksDown(i, box, frame, side)) thisFrame |= 1u << group;
        }
        after = thisFrame;
    }
    knocked = after;
    return safe;
}

int QZAutopilot::firstUnsafeWallFrame(bool side, int after, Knocked knocked) {
    for (int frame = after + 1; frame <= horizon(); ++frame)
        if (!wallSafe(side, frame, knocked)) return frame;
    return horizon() + 1;
}

// Standing on `side` (alive) after `frame` frames: some plan of taps lives to the horizon.
bool QZAutopilot::survives(bool side, int frame, Knocked knocked) {
    const int horizon = this->horizon();
    if (frame >= horizon) return true;
    Known& known = memo(_surviveMemo, knocked, side)[static_cast<std::size_t>(frame)];
    if (known != Known::Unknown) return known == Known::Yes;
    const int unsafe = firstUnsafeWallFrame(side, frame, knocked);
    bool lives = unsafe > horizon;
    for (int tap = frame; !lives && tap < unsafe; ++tap) {
        Knocked after = knocked;
        lives = leapSafe(side, tap, after) && survives(!side, tap + _path.leapFrames(side), after);
    }
    memo(_surviveMemo, knocked, side)[static_cast<std::size_t>(frame)] = lives ? Known::Yes : Known::No;
    return lives;
}

// Frames here are counted from now; the tables count them from the plan's first frame.
bool QZAutopilot::decideOnWall(bool leftSide) {
    const int horizon = _options.horizonFrames;
    const int now = _elapsed;
    const int leap = _path.leapFrames(leftSide);
    auto leapWorks = [&](int tap) {
        Knocked after = 0;
        return leapSafe(leftSide, now + tap, after) && survives(!leftSide, now + tap + leap, after);
    };
    const int unsafe = _near.empty() ? horizon + 1 : firstUnsafeWallFrame(leftSide, now, 0) - now;
    if (unsafe > horizon) {
        if (!_options.collectPrizes || _view.prizes().empty()) return false;
        const int frames = leap + kPrizeLookBeyondLeap;
        return prizesOn(true, leftSide, frames) > prizesOn(false, leftSide, frames) && leapWorks(0);
    }
    // Safe tap frames from now on, counted only as far as the decision needs.
    int window = 0;
    while (window < unsafe && window <= _options.tapMargin && leapWorks(window)) ++window;
    if (window > 0) return window <= _options.tapMargin;
    if (survives(leftSide, now, 0)) return false;  // a later window
    ++_hopeless;
    if (_firstHopeless < 0) _firstHopeless = _decisions;
    return unsafe <= leap;  // the wall kills soon: the leap at least may outlast it
}

// Prizes met by staying (`leap` false) or leaping now, over the next `frames` frames.
int QZAutopilot::prizesOn(bool leap, bool side, int frames) const {
    int count = 0;
    for (const QZWorldView::Prize& prize : _view.prizes())
        for (int frame = 1; frame <= frames; ++frame) {
            const engine::Rect box = leap ? _path.leapBox(side, frame) : _path.wallBox(side);
            if (prize.boxAt(frame).intersectsRect(box)) {
                ++count;
                break;
            }
        }
    return count;
}

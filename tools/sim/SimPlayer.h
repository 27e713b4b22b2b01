// SimPlayer: who taps in a simulated run: the autopilot, a naive player tapping at a fixed
// rhythm, or a random player.
//
// `wantsTap` is asked after every frame of the run. The naive player taps every
// `kNaiveRhythmFrames` frames whatever comes; the random player taps with odds of one in
// `kRandomOddsFrames` each frame, from its own generator seeded with the run's seed (the
// game's random source is left alone, so the runs of all players meet the same patterns).
#pragma once

#include <memory>
#include <random>
#include <string>

#include "autopilot/QZAutopilot.h"

namespace sim {

enum class PlayerKind { Autopilot, Naive, Random };

class SimPlayer {
public:
    static constexpr int kNaiveRhythmFrames = 36;
    static constexpr int kRandomOddsFrames = 30;

    SimPlayer(PlayerKind kind, uint64_t seed, QZAutopilot::Options options = {});

    bool wantsTap();
    PlayerKind kind() const { return _kind; }
    // The autopilot's count of decisions without a safe plan (0 for the others).
    long hopelessDecisions() const;

    static const char* nameOf(PlayerKind kind);
    // False when `name` is no player's name.
    static bool kindNamed(const std::string& name, PlayerKind& kind);

private:
    PlayerKind _kind;
    std::unique_ptr<QZAutopilot> _autopilot;
    std::mt19937_64 _random;
    long _frame = 0;
};

}  // namespace sim

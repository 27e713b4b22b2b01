/*
 * Decides frame by frame whether a simulated player taps, with the rule picked by the kind given
 * at construction. Only the autopilot kind creates a QZAutopilot, so the pointer is null for the
 * others.
 */
#include "tools/sim/SimPlayer.h"

namespace sim {

SimPlayer::SimPlayer(PlayerKind kind, uint64_t seed, QZAutopilot::Options options)
    : _kind(kind), _random(seed) {
    if (kind == PlayerKind::Autopilot) _autopilot = std::make_unique<QZAutopilot>(options);
}

bool SimPlayer::wantsTap() {
    // Counts calls before testing, so the naive player first taps on the 36th call, not at once.
    ++_frame;
    switch (_kind) {
        case PlayerKind::Autopilot: return _autopilot->decide();
        case PlayerKind::Naive: return _frame % kNaiveRhythmFrames == 0;
        case PlayerKind::Random: return _random() % kRandomOddsFrames == 0;
    }
    return false;
}

long SimPlayer::hopelessDecisions() const { return _autopilot ? _autopilot->hopelessDecisions() : 0; }

const char* SimPlayer::nameOf(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Autopilot: return "autopilot";
        case PlayerKind::Naive: return "naive";
        case PlayerKind::Random: return "random";
    }
    return "";
}

bool SimPlayer::kindNamed(const std::string& name, PlayerKind& kind) {
    // Compares against nameOf, so both directions share one set of names; kind stays untouched
    // when nothing matches.
    for (PlayerKind k : {PlayerKind::Autopilot, PlayerKind::Naive, PlayerKind::Random})
        if (name == nameOf(k)) {
            kind = k;
            return true;
        }
    return false;
}

}  // namespace sim

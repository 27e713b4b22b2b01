// DesktopGame: the game in a window, with the window's own Java side, a recording and a replay.
//
// What the player program runs, in this order: `openSession` reads the replay and opens the
// recording (--replay, --record; a fault is the player's and nothing has started); `launch`
// installs the SDL_mixer audio, hands the window to the director through the runner, makes
// the window's Java side over the overlay (not during a replay, which answers as its script
// says), lets a recording keep that side's calls and answers, and boots the game as the
// device does (the native entry point, the seed, the launch); `run` is the frame loop. The
// destructor ends the recording and tears the game down again. Tests drive the runner's
// turns themselves between `launch` and the end.
// One per process (the engine is process-wide). Main thread only.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "desktop/DesktopJavaSide.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopOverlay.h"
#include "desktop/DesktopRunner.h"
#include "desktop/ReplaySession.h"

namespace desktop {

class DesktopGame {
public:
    // `window` must outlive this object; a replay's report lines go to `out`. Neither is owned.
    DesktopGame(DesktopWindow& window, const DesktopOptions& options, std::ostream& out);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // False with `error` naming the file and the fault.
    bool openSession(std::string& error);
    // False when the game did not finish launching.
    bool launch();
    // The frame loop as the options ask (DesktopRunner::run's status).
    int run();
    // The recording's end (its last frames and the hash), before the game goes.
    void finish();

    DesktopRunner& runner() { return _runner; }
    DesktopOverlay& overlay() { return _overlay; }

private:
    DesktopOptions _options;
    DesktopRunner _runner;
    ReplaySession _session;
    DesktopOverlay _overlay;
    std::optional<DesktopJavaSide> _java;
    bool _attached = false;
    bool _launched = false;
    bool _finished = false;
};

}  // namespace desktop

#include "desktop/DesktopGame.h"

#include <memory>

#include "app/NativeEntry.h"
#include "desktop/SdlMixerAudioBackend.h"
#include "engine/app/Application.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/Random.h"

namespace desktop {

DesktopGame::DesktopGame(DesktopWindow& window, const DesktopOptions& options, std::ostream& out)
    : _options(options), _runner(window), _session(out, _runner) {}

DesktopGame::~DesktopGame() {
    // Without a launch nothing was attached, so the shared engine is left alone.
    if (!_attached) return;
    // The recording ends first, while the game it describes still exists.
    finish();
    engine::Director::getInstance()->reset();
    brontail_main_release();
    engine::AudioPlayer::setBackend(nullptr);
    _java.reset();
    _runner.setOverlay(nullptr);
}

bool DesktopGame::openSession(std::string& error) {
    // An unused path counts as success, and a replay that fails to load stops the recording from
    // being opened.
    return (_options.replayPath.empty() || _session.load(_options.replayPath, error)) &&
           (_options.recordPath.empty() || _session.record(_options.recordPath, error));
}

bool DesktopGame::launch() {
    // True for a recording too, since both need the session to prepare the launch and attach to
    // it.
    bool replayed = !_options.replayPath.empty() || !_options.recordPath.empty();
    engine::AudioPlayer::setBackend(std::make_unique<SdlMixerAudioBackend>());
    _runner.attach();
    _attached = true;
    // The phone's Java side, shown over the game (installed before the launch asks it). A
    // replay answers as the driver that recorded it does, so it plays without one.
    if (_options.replayPath.empty()) {
        _runner.setOverlay(&_overlay);
        _java.emplace(_overlay, DesktopJavaSettings{_options.offline, _options.denyPermissions,
                                                    engine::FileUtils::shared().getWritablePath()});
        _java->setObserver(&_session);
        _session.keepCallsOf(*_java, _java->settledAnswers());
    }
    std::optional<uint64_t> seed = replayed ? _session.prepareLaunch(_options.seed) : _options.seed;
    brontail_main_init(nullptr);
    // Seeded before the launch, so the game's first random draws already follow the seed.
    if (seed) engine::Random::shared().seed(*seed);
    _launched = engine::Application::launch();
    if (_launched && replayed) _session.attach();
    return _launched;
}

int DesktopGame::run() {
    RunSettings run;
    run.frames = _options.frames;
    run.fixedStep = _options.frames > 0;
    run.screenshotPath = _options.screenshotPath;
    run.frameStats = _options.frameStats;
    return _runner.run(run);
}

void DesktopGame::finish() {
    // Both the owner and the destructor may call this; only the first call after a successful
    // launch acts.
    if (_finished || !_launched) return;
    _finished = true;
    _session.finish();
}

}  // namespace desktop

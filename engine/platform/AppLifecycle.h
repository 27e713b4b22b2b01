// AppLifecycle: the app leaving the screen and coming back, as every platform reports it.
//
// The desktop (its window minimised and restored) and the Android glue (the activity paused
// and resumed) both call these, so the game hears its lifecycle one way everywhere:
// - `enterBackground`: the touches in progress are cancelled, the music and the effects that
//   were playing pause (AudioPlayer::pauseForBackground, as a phone's platform pauses its
//   players), then the application hears `applicationDidEnterBackground`.
// - `enterForeground`: only what was paused for the background resumes (music or a loop the
//   game had paused itself, such as the wings under the pause popup, stays paused), then the
//   application hears `applicationWillEnterForeground`.
// Each is ignored when the app is already where it would take it, so a platform that reports
// a move twice (or a return at start-up) sends the game nothing extra. The app starts in the
// foreground. Main thread only.
#pragma once

namespace engine {

class TouchInput;

class AppLifecycle {
public:
    // `touches` is not owned and must outlive the lifecycle.
    explicit AppLifecycle(TouchInput& touches) : _touches(touches) {}

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

private:
    TouchInput& _touches;  // non-owning
    bool _inBackground = false;
};

}  // namespace engine

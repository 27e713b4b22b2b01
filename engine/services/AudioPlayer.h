// AudioPlayer: the game's simple audio player, one background-music channel and effects.
//
// Every call goes to the installed AudioBackend (a HeadlessAudioBackend until a platform
// installs its own: the desktop's SDL2_mixer one, the phone's mixer on AAudio). The player
// finds each sound by name through FileUtils; when the named file is missing but the same stem
// exists as .wav or then .ogg ("x.mp3" → "x.wav"), that file is played. When no file answers,
// the player logs one line per name (the first time) and plays nothing, but `playEffect` still
// returns a fresh id, so the game's pause/resume/stop calls for it are harmless no-ops.
//
// Effect ids start at 1 and are unique while a backend is installed (0 is never an id).
// Volumes are clamped to [0, 1]; an effect sounds at gain × effects volume, and one started
// while the effects volume is 0 plays silently. `isBackgroundMusicPlaying` is false while the
// music is paused. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/services/AudioBackend.h"

namespace engine {

class AudioPlayer {
public:
    static void preloadBackgroundMusic(const std::string& file);
    static void playBackgroundMusic(const std::string& file, bool loop = false);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();

    static void preloadEffect(const std::string& file);
    // Starts an effect and returns its id.
    static unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                               float pan = 0.0f, float gain = 1.0f);
    static void pauseEffect(unsigned id);
    static void resumeEffect(unsigned id);
    static void stopEffect(unsigned id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    // Leaving the screen and coming back, as a phone's platform pauses its players: the music
    // if it plays and the effects that play pause; coming back resumes only those (see
    // AudioBackend::pauseEffectsForBackground). A second call of either does nothing.
    static void pauseForBackground();
    static void resumeAfterBackground();
    static void setEffectsVolume(float volume);
    static float getEffectsVolume();
    static void unloadEffect(const std::string& file);

    // The backend every call goes to.
    static AudioBackend& backend();
    // Installs `backend` (null: a fresh HeadlessAudioBackend); volumes go back to 1 and ids
    // start at 1 again.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The file that answers `file` (itself, else its stem as .wav, else as .ogg); "" when none.
    static std::string resolveSoundFile(const std::string& file);
};

}  // namespace engine

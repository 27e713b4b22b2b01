// QZSoundManager: the one place that names sound files and talks to the audio player.
//
// Callers make a throwaway instance (`create()`) and call one method. It keeps no state: the
// ids of the two looping effects and the heart-sound lock live in the registry, volumes and
// pause states in the audio player. Every effect plays at pitch 1.0, pan 0.0, gain 1.0.
// The music setting "BGMusicMute" is true when the music is ON: the mute and unmute calls of
// the power-ups and pauses act only while it is on, so they never start music the player
// switched off. A heart-collect sound locks further ones for 0.1 s, timed on the run scene.
// Main thread only.
#pragma once

#include "engine/base/Ref.h"

class QZSoundManager : public engine::Ref {
public:
    static constexpr const char* kBackgroundMusic = "Sounds/BGMusic/FastBreakbeat(Full).mp3";
    static constexpr const char* kButtonTap = "Sounds/ButtonTap.mp3";
    static constexpr const char* kDiamondCollect = "Sounds/diamondCollect.mp3";
    static constexpr const char* kVelmaroDie = "Sounds/velmaroDie.mp3";
    static constexpr const char* kVelmaroJump = "Sounds/velmaroJump.mp3";
    static constexpr const char* kFootSteps = "Sounds/footSteps.mp3";
    static constexpr const char* kMonkeyKill = "Sounds/monkeyKill.mp3";
    static constexpr const char* kPaparazziHit = "Sounds/paparazziHit.mp3";
    static constexpr const char* kLaserShoot = "Sounds/laserShoot.mp3";
    static constexpr const char* kPowerUpCollect = "Sounds/powerUpCollect.mp3";
    static constexpr const char* kReelCollect = "Sounds/reelCollect.mp3";
    static constexpr const char* kHighscore = "Sounds/Highscore.mp3";
    static constexpr const char* kSelfie = "Sounds/selfie.mp3";
    static constexpr const char* kAuntTouched = "Sounds/AuntTouched.mp3";
    static constexpr const char* kPunch = "Sounds/punch.mp3";
    static constexpr const char* kSuperBlast = "Sounds/SuperBlast.mp3";
    static constexpr const char* kWingsFlap = "Sounds/VelmaroFlywithgirl.mp3";
    // Seconds a heart-collect sound keeps the next one from starting.
    static constexpr float kDiamondSoundLockTime = 0.1f;

    static QZSoundManager* create();

    // Set-up (once at start-up): preloads the music and the two looping effects, starts music;
    // with the music switched off it is paused and silent at once.
    void preloadingSoundEffects();

    // Effects setting.
    void EnableSound();
    void disableSound();

    // Music.
    void addingBgMusic();
    void EnableBgMusic();
    void DisableBgMusic();
    void muteBackgroudMusic();
    void unMuteBackroundMusic();

    // One-shot effects.
    void ButtonTapSound();
    void DiamondCollectSound();  // at most once per 0.1 s
    void VelmaroDieSound();
    void VelmaroJumpSound();
    void FootStepsSound();
    void MonkeyKillSound();
    void PaparazziHitSound();
    void laserLightSound();
    void PowerUpCollectSound();
    void multiplierCollectSound();
    void ScoreBoardSound();
    void SelfieSound();
    void auntInLove_Sound();
    void punchTOVillan_sound();

    // Looping effects; pause, resume and stop act on the id last stored in the registry.
    void SuperFlyMeterActiveSound();
    void pauseSuperFlyMeterActiveSound();
    void resumeSuperFlyMeterActiveSound();
    void stopSuperFlyMeterActiveSound();
    void velmaro_WingsFlap_sound();
    void pauseVelmaro_WingsFlap_sound();
    void resumeVelmaro_WingsFlap_sound();
    void stop_velmaro_WingsFlap_sound();

    // Asks the hero to stop his footstep loop.
    void stopFootStepSound();
    // Clears the heart-sound lock.
    void enableDiamondCollectingSound();

private:
    QZSoundManager() = default;
    // Plays a one-shot effect.
    void playOnce(const char* file);
};

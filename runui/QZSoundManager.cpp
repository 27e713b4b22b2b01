/*
 * Turns named game events into calls on the audio player: one-shots go through playOnce, and the
 * two long effects go through playLoop, whose returned id is kept in QZMainDataManager. The object
 * has no fields, so a loop started through one instance can be paused or stopped through another.
 * The music must be started by addingBgMusic before the enable and disable calls, which only
 * resume or pause it and set its volume.
 */
#include "runui/QZSoundManager.h"

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/base/RefPtr.h"
#include "engine/services/AudioPlayer.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameScene.h"

using engine::AudioPlayer;

namespace {

constexpr float kFullVolume = 1.0f;
constexpr float kSilent = 0.0f;
constexpr bool kLoop = true;
constexpr float kPitch = 1.0f;
constexpr float kPan = 0.0f;
constexpr float kGain = 1.0f;

// The returned id is the handle for pausing, resuming or stopping this one loop, so the caller has
// to store it.
unsigned playLoop(const char* file) { return AudioPlayer::playEffect(file, kLoop, kPitch, kPan, kGain); }

}  // namespace

QZSoundManager* QZSoundManager::create() {
    auto* manager = new QZSoundManager();
    // There is no init step that could fail, hence the literal true where QZSkyView passes its
    // init result.
    return engine::finishCreate(manager, true);
}

// The id from playEffect is dropped, so a one-shot cannot be paused or stopped singly from here,
// only through the calls that act on all effects.
void QZSoundManager::playOnce(const char* file) {
    AudioPlayer::playEffect(file, !kLoop, kPitch, kPan, kGain);
}

void QZSoundManager::preloadingSoundEffects() {
    AudioPlayer::preloadBackgroundMusic(kBackgroundMusic);
    AudioPlayer::preloadEffect(kSuperBlast);
    AudioPlayer::preloadEffect(kWingsFlap);
    // Must come before the switch is checked: DisableBgMusic pauses a track that has been started,
    // and EnableBgMusic later resumes that track rather than starting one.
    addingBgMusic();
    // The stored switch holds from the first sound: with the music off the track waits paused
    // and silent on its channel (the splash plays nothing) until the switch turns it on.
    if (!settings::BGMusicMute.get()) DisableBgMusic();
}

void QZSoundManager::EnableSound() {
    AudioPlayer::resumeAllEffects();
    AudioPlayer::setEffectsVolume(kFullVolume);
}

// The play methods here check no setting, so an effect requested after this call still reaches the
// player, with the effects volume left at zero.
void QZSoundManager::disableSound() {
    AudioPlayer::pauseAllEffects();
    AudioPlayer::setEffectsVolume(kSilent);
}

void QZSoundManager::addingBgMusic() { AudioPlayer::playBackgroundMusic(kBackgroundMusic, kLoop); }

void QZSoundManager::EnableBgMusic() {
    AudioPlayer::resumeBackgroundMusic();
    AudioPlayer::setBackgroundMusicVolume(kFullVolume);
}

void QZSoundManager::DisableBgMusic() {
    AudioPlayer::setBackgroundMusicVolume(kSilent);
    AudioPlayer::pauseBackgroundMusic();
}

// The setting is read but not changed, so unMuteBackroundMusic still finds it true and can bring
// the music back.
void QZSoundManager::muteBackgroudMusic() {
    if (settings::BGMusicMute.get()) DisableBgMusic();
}

void QZSoundManager::unMuteBackroundMusic() {
    if (settings::BGMusicMute.get()) EnableBgMusic();
}

void QZSoundManager::ButtonTapSound() { playOnce(kButtonTap); }

// The lock's release is timed on the run scene; without one running there is nothing to time
// it, so the sound plays unlocked rather than locking every later heart out.
void QZSoundManager::DiamondCollectSound() {
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    // A refused call leaves before a new timer is scheduled, so it does not extend the lock. With
    // a heart at 0 s and another at 0.05 s, the second is silent and the release still falls due
    // 0.1 s after the first.
    if (registry->diamondSoundLocked) return;
    playOnce(kDiamondCollect);
    QZGameScene* scene = registry->gameScene;
    if (scene == nullptr || !scene->isRunning()) return;
    registry->diamondSoundLocked = true;
    // The callback runs after this method has returned, so it holds a counted reference that keeps
    // a throwaway instance alive until then.
    engine::RefPtr<QZSoundManager> self(this);
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kDiamondSoundLockTime),
         engine::CallFunc::create([self] { self->enableDiamondCollectingSound(); })}));
}

void QZSoundManager::VelmaroDieSound() { playOnce(kVelmaroDie); }
void QZSoundManager::VelmaroJumpSound() { playOnce(kVelmaroJump); }
void QZSoundManager::FootStepsSound() { playOnce(kFootSteps); }
void QZSoundManager::MonkeyKillSound() { playOnce(kMonkeyKill); }
void QZSoundManager::PaparazziHitSound() { playOnce(kPaparazziHit); }
void QZSoundManager::laserLightSound() { playOnce(kLaserShoot); }
void QZSoundManager::PowerUpCollectSound() { playOnce(kPowerUpCollect); }
void QZSoundManager::multiplierCollectSound() { playOnce(kReelCollect); }
void QZSoundManager::ScoreBoardSound() { playOnce(kHighscore); }
void QZSoundManager::SelfieSound() { playOnce(kSelfie); }
void QZSoundManager::auntInLove_Sound() { playOnce(kAuntTouched); }
void QZSoundManager::punchTOVillan_sound() { playOnce(kPunch); }

void QZSoundManager::SuperFlyMeterActiveSound() {
    // Starting again overwrites the stored id, so stop the earlier loop first or the three methods
    // below can no longer reach it.
    QZMainDataManager::sharedManager()->superFlyMeterSoundId = playLoop(kSuperBlast);
}

void QZSoundManager::pauseSuperFlyMeterActiveSound() {
    AudioPlayer::pauseEffect(QZMainDataManager::sharedManager()->superFlyMeterSoundId);
}

void QZSoundManager::resumeSuperFlyMeterActiveSound() {
    AudioPlayer::resumeEffect(QZMainDataManager::sharedManager()->superFlyMeterSoundId);
}

void QZSoundManager::stopSuperFlyMeterActiveSound() {
    AudioPlayer::stopEffect(QZMainDataManager::sharedManager()->superFlyMeterSoundId);
}

// Follows the same pattern as the super fly loop but with its own id, so the two can play and be
// stopped independently.
void QZSoundManager::velmaro_WingsFlap_sound() {
    QZMainDataManager::sharedManager()->wingsFlapSoundId = playLoop(kWingsFlap);
}

void QZSoundManager::pauseVelmaro_WingsFlap_sound() {
    AudioPlayer::pauseEffect(QZMainDataManager::sharedManager()->wingsFlapSoundId);
}

void QZSoundManager::resumeVelmaro_WingsFlap_sound() {
    AudioPlayer::resumeEffect(QZMainDataManager::sharedManager()->wingsFlapSoundId);
}

void QZSoundManager::stop_velmaro_WingsFlap_sound() {
    AudioPlayer::stopEffect(QZMainDataManager::sharedManager()->wingsFlapSoundId);
}

// Called by run code only (the hero, the tutorial), also while the run scene is still being
// built: the footstep loop starts with the hero and waits for the scene to enter.
void QZSoundManager::stopFootStepSound() {
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr) return;
    QZCHaracterManager* characters = scene->characterManager;
    // The registry ids used here do not cover the footstep loop, so the hero stops it himself;
    // without a manager or hero yet, nothing happens.
    if (characters && characters->character) characters->character->stopVelmaroFootsound();
}

void QZSoundManager::enableDiamondCollectingSound() {
    // The flag is shared through the registry, so clearing it from any instance unlocks the sound
    // for all, and clearing it twice is harmless.
    QZMainDataManager::sharedManager()->diamondSoundLocked = false;
}

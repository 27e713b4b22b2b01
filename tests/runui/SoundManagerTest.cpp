// The sound manager: the music and effects switches, the one-shot and looping effects, and the
// heart-sound lock.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "runui/QZSoundManager.h"
#include "tests/run/RunSceneFixture.h"

namespace {

using Status = engine::HeadlessAudioBackend::EffectStatus;

// Most checks read what reached the headless audio backend, as calls in order or as the state they
// left. A run is started only by the tests that need a scene or frames.
class SoundManagerTest : public RunSceneFixture {
protected:
    // Tests ask for the manager anew at each use. What has to last between calls, such as loop ids
    // and the heart lock, is therefore looked up in the registry and not in the returned object.
    static QZSoundManager* sound() { return QZSoundManager::create(); }
    // The backend calls named `name`, with their files, in order.
    static std::vector<std::string> callNames() {
        // Names alone are kept, and a repeated call stays in the list twice, so comparing the
        // whole list checks the order, the number and the absence of other calls at once.
        std::vector<std::string> names;
        for (const engine::AudioCall& call : audio().calls()) names.push_back(call.name);
        return names;
    }
    // Counts starts of one file since the calls were last cleared, whether or not the effect has
    // ended by now.
    static std::size_t plays(const std::string& file) {
        std::size_t count = 0;
        for (const engine::AudioCall& call : audio().calls())
            if (call.name == "playEffect" && call.file.name == file) ++count;
        return count;
    }
};

TEST_F(SoundManagerTest, StartUpPreloadsTheMusicAndTheTwoLoopsThenPlaysTheMusicLooping) {
    sound()->preloadingSoundEffects();
    EXPECT_TRUE(audio().isPreloaded(QZSoundManager::kBackgroundMusic));
    EXPECT_TRUE(audio().isPreloaded(QZSoundManager::kSuperBlast));
    EXPECT_TRUE(audio().isPreloaded(QZSoundManager::kWingsFlap));
    EXPECT_FALSE(audio().isPreloaded(QZSoundManager::kButtonTap));  // the others load on first play
    EXPECT_EQ(audio().music().file.name, QZSoundManager::kBackgroundMusic);
    // The music has to be looping from its first start, since nothing here starts it a second
    // time.
    EXPECT_TRUE(audio().music().loop);
    EXPECT_TRUE(engine::AudioPlayer::isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, DisablingTheMusicSilencesThenPausesItAndEnablingReversesThat) {
    sound()->addingBgMusic();
    // Starting the music made calls too; they are dropped so that the lists below hold only what
    // the switch itself does.
    audio().clearCalls();
    sound()->DisableBgMusic();
    // The order is part of the check: the volume falls to 0 before the pause, and on the way back
    // the music resumes before the volume returns to 1. The two sequences mirror each other.
    EXPECT_EQ(callNames(), (std::vector<std::string>{"setBackgroundMusicVolume", "pauseBackgroundMusic"}));
    EXPECT_FLOAT_EQ(audio().music().volume, 0.0f);
    EXPECT_FALSE(engine::AudioPlayer::isBackgroundMusicPlaying());

    audio().clearCalls();
    sound()->EnableBgMusic();
    EXPECT_EQ(callNames(), (std::vector<std::string>{"resumeBackgroundMusic", "setBackgroundMusicVolume"}));
    EXPECT_FLOAT_EQ(audio().music().volume, 1.0f);
    EXPECT_TRUE(engine::AudioPlayer::isBackgroundMusicPlaying());
}

// "BGMusicMute" true means the music is on; the power-ups' mute and unmute act only then.
struct MusicSettingCase {
    const char* name;
    // Writes the setting, or nothing for a first launch. It runs inside the test, after the
    // fixture's set-up, and not when the cases are registered.
    std::function<void()> store;
    bool musicOn;
};

// googletest finds this by the argument's namespace and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const MusicSettingCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that is already a test class, so the helpers
// above stay available.
class MusicSettingTest : public SoundManagerTest, public testing::WithParamInterface<MusicSettingCase> {};

TEST_P(MusicSettingTest, MuteAndUnmuteFollowTheMusicSetting) {
    GetParam().store();
    // With the setting off no music is started, so the mute and unmute below have nothing they may
    // act on.
    if (GetParam().musicOn) sound()->addingBgMusic();
    audio().clearCalls();

    sound()->muteBackgroudMusic();
    EXPECT_FALSE(engine::AudioPlayer::isBackgroundMusicPlaying());
    sound()->unMuteBackroundMusic();
    // After the unmute the music plays exactly when the setting says so. A first launch, with
    // nothing stored, has to behave like "on".
    EXPECT_EQ(engine::AudioPlayer::isBackgroundMusicPlaying(), GetParam().musicOn);
    if (!GetParam().musicOn) {
        // Stricter than checking that nothing plays: a volume change or a resume sent to
        // switched-off music would fail here as well.
        EXPECT_TRUE(audio().calls().empty()) << "switched-off music was touched";
        EXPECT_FALSE(audio().music().playing);
    }
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, MusicSettingTest,
    testing::Values(MusicSettingCase{"FirstLaunch", [] {}, true},
                    MusicSettingCase{"MusicOn", [] { settings::BGMusicMute.set(true); }, true},
                    MusicSettingCase{"MusicOff", [] { settings::BGMusicMute.set(false); }, false}),
    [](const testing::TestParamInfo<MusicSettingCase>& info) { return info.param.name; });

TEST_F(SoundManagerTest, DisabledEffectsStillStartTheLoopsSilentlyAndEnablingResumesEverything) {
    sound()->disableSound();
    EXPECT_EQ(callNames(), (std::vector<std::string>{"pauseAllEffects", "setEffectsVolume"}));
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);

    sound()->SuperFlyMeterActiveSound();
    sound()->velmaro_WingsFlap_sound();
    // An id other than 0 shows that the loop was really started although it cannot be heard.
    // Without it, switching the effects back on in mid-flight would have nothing to resume.
    EXPECT_NE(registry()->superFlyMeterSoundId, 0u);
    EXPECT_NE(registry()->wingsFlapSoundId, 0u);
    // Paused on its own as well, so the last check shows that enabling the effects also wakes a
    // loop that had been paused individually.
    sound()->pauseSuperFlyMeterActiveSound();

    audio().clearCalls();
    sound()->EnableSound();
    EXPECT_EQ(callNames(), (std::vector<std::string>{"resumeAllEffects", "setEffectsVolume"}));
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_EQ(audio().effect(registry()->superFlyMeterSoundId)->status, Status::Playing);
}

// Each loop keeps its id in the registry; pause, resume and stop act on that id alone.
struct LoopCase {
    const char* name;
    const char* file;
    void (QZSoundManager::*start)();
    void (QZSoundManager::*pause)();
    void (QZSoundManager::*resume)();
    void (QZSoundManager::*stop)();
    unsigned QZMainDataManager::*id;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopingSoundTest : public SoundManagerTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingSoundTest, KeepsItsIdInTheRegistryAndPausesResumesAndStopsIt) {
    const LoopCase& c = GetParam();
    // A second effect runs beside the loop as a control. It must still be playing after the stop,
    // which would fail if the manager stopped every effect and not just its own id.
    unsigned other = engine::AudioPlayer::playEffect(QZSoundManager::kButtonTap);
    (sound()->*c.start)();
    // The id is copied now because the restart at the end overwrites the field, and the two values
    // are compared there.
    unsigned id = registry()->*c.id;
    const engine::HeadlessAudioBackend::Effect* loop = audio().effect(id);
    // The loop is dereferenced next, so an id unknown to the backend has to end the test here.
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->file.name, c.file);
    EXPECT_TRUE(loop->params.loop);

    (sound()->*c.pause)();
    EXPECT_EQ(audio().effect(id)->status, Status::Paused);
    (sound()->*c.resume)();
    EXPECT_EQ(audio().effect(id)->status, Status::Playing);
    (sound()->*c.stop)();
    EXPECT_EQ(audio().effect(id)->status, Status::Stopped);
    EXPECT_EQ(audio().effect(other)->status, Status::Playing);

    (sound()->*c.start)();
    // If the old id stayed in the registry, later pauses and stops would go to the loop that has
    // already ended, and the new one would play on out of reach.
    EXPECT_NE(registry()->*c.id, id) << "a new start must store its new id";
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopingSoundTest,
                         testing::Values(LoopCase{"SuperBlast", QZSoundManager::kSuperBlast,
                                                  &QZSoundManager::SuperFlyMeterActiveSound,
                                                  &QZSoundManager::pauseSuperFlyMeterActiveSound,
                                                  &QZSoundManager::resumeSuperFlyMeterActiveSound,
                                                  &QZSoundManager::stopSuperFlyMeterActiveSound,
                                                  &QZMainDataManager::superFlyMeterSoundId},
                                         LoopCase{"WingsFlap", QZSoundManager::kWingsFlap,
                                                  &QZSoundManager::velmaro_WingsFlap_sound,
                                                  &QZSoundManager::pauseVelmaro_WingsFlap_sound,
                                                  &QZSoundManager::resumeVelmaro_WingsFlap_sound,
                                                  &QZSoundManager::stop_velmaro_WingsFlap_sound,
                                                  &QZMainDataManager::wingsFlapSoundId}),
                         [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST_F(SoundManagerTest, EveryOneShotEffectPlaysItsFileOnceUnloopedAtUnitPitchCentrePanAndFullGain) {
    // The file names are written out and not taken from the manager's constants, so a changed
    // constant shows up as a failure.
    const std::pair<void (QZSoundManager::*)(), const char*> effects[] = {
        {&QZSoundManager::ButtonTapSound, "Sounds/ButtonTap.mp3"},
        {&QZSoundManager::VelmaroDieSound, "Sounds/velmaroDie.mp3"},
        {&QZSoundManager::VelmaroJumpSound, "Sounds/velmaroJump.mp3"},
        {&QZSoundManager::FootStepsSound, "Sounds/footSteps.mp3"},
        {&QZSoundManager::MonkeyKillSound, "Sounds/monkeyKill.mp3"},
        {&QZSoundManager::PaparazziHitSound, "Sounds/paparazziHit.mp3"},
        {&QZSoundManager::laserLightSound, "Sounds/laserShoot.mp3"},
        {&QZSoundManager::PowerUpCollectSound, "Sounds/powerUpCollect.mp3"},
        {&QZSoundManager::multiplierCollectSound, "Sounds/reelCollect.mp3"},
        {&QZSoundManager::ScoreBoardSound, "Sounds/Highscore.mp3"},
        {&QZSoundManager::SelfieSound, "Sounds/selfie.mp3"},
        {&QZSoundManager::auntInLove_Sound, "Sounds/AuntTouched.mp3"},
        {&QZSoundManager::punchTOVillan_sound, "Sounds/punch.mp3"},
    };
    for (const auto& [play, file] : effects) {
        // Emptied for every effect, so that the first call in the list belongs to this one and the
        // count of 1 rules out any extra call beside it.
        audio().clearCalls();
        (sound()->*play)();
        ASSERT_EQ(audio().calls().size(), 1u) << file;
        const engine::AudioCall& call = audio().calls()[0];
        EXPECT_EQ(call.name, "playEffect") << file;
        EXPECT_EQ(call.file.name, file);
        // The name alone would match even for a file that does not exist; the path is filled only
        // when the file was found.
        EXPECT_FALSE(call.file.path.empty()) << file << " is not shipped";
        EXPECT_FALSE(call.params.loop) << file;
        EXPECT_FLOAT_EQ(call.params.pitch, 1.0f);
        EXPECT_FLOAT_EQ(call.params.pan, 0.0f);
        EXPECT_FLOAT_EQ(call.params.gain, 1.0f);
    }
}

TEST_F(SoundManagerTest, TenHeartsWithinATenthOfASecondPlayOneSound) {
    // The lock is released by time passing in a run, so a scene has to be there and its frames
    // have to be stepped.
    startRun();
    for (int heart = 0; heart < 10; ++heart) {
        sound()->DiamondCollectSound();
        // Two hearts fall in each frame: the step comes after hearts 1, 3, 5, 7 and 9, counted
        // from 0. Five frames of 1/60 s stay just below the 0.1 s of the lock.
        if (heart % 2 == 1) step();  // five frames: 0.083 s
    }
    EXPECT_EQ(plays(QZSoundManager::kDiamondCollect), 1u);
    EXPECT_TRUE(registry()->diamondSoundLocked);

    // The sixth frame makes 6/60 s, which is the full 0.1 s, so the lock opens here and the next
    // heart is heard again.
    step();  // 0.1 s after the first heart
    EXPECT_FALSE(registry()->diamondSoundLocked);
    sound()->DiamondCollectSound();
    EXPECT_EQ(plays(QZSoundManager::kDiamondCollect), 2u);
}

TEST_F(SoundManagerTest, OutsideARunHeartSoundsAreNotLocked) {
    startRun();
    // With the run left, both hearts sound although no time passes between them, and the lock is
    // not even set. It therefore cannot be found closed when a later run begins.
    leaveRun();
    sound()->DiamondCollectSound();
    sound()->DiamondCollectSound();
    EXPECT_EQ(plays(QZSoundManager::kDiamondCollect), 2u);
    EXPECT_FALSE(registry()->diamondSoundLocked);
}

TEST_F(SoundManagerTest, StoppingTheFootstepsStopsOnlyTheHerosFootstepLoop) {
    QZGameScene* scene = startRun();
    QZCharacterSprite* hero = scene->characterManager->character;
    // A delay repeated forever makes no sound and never ends by itself, so it can vanish only by
    // being stopped. The tag is what marks it as the footstep loop.
    engine::Action* footsteps = engine::RepeatForever::create(engine::DelayTime::create(0.28f));
    footsteps->setTag(QZCharacterSprite::kFootstepActionTag);
    hero->runAction(footsteps);
    // An untagged action as a control: it has to survive. The count of 1 at the end also relies on
    // the hero having no further actions right after the start of the run.
    hero->runAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)));

    sound()->stopFootStepSound();
    EXPECT_EQ(hero->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 1u);
}

}  // namespace

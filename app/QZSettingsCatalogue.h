// The catalogue of every value the game keeps in the engine's settings store.
//
// This is the only place that names a persisted key: every reader and writer goes through
// the constants below, each of which carries its key, its type and the default a read
// returns when the key was never written. Values are written through at once; nothing is
// validated on read (a negative balance is used as read).
//
// Beware "BGMusicMute": true means the music is ON.
#pragma once

namespace settings {

struct BoolSetting {
    const char* key;
    bool defaultValue;

    // The stored value, or the default when the key was never written.
    bool get() const;
    void set(bool value) const;
};

struct IntSetting {
    const char* key;
    int defaultValue;

    int get() const;
    void set(int value) const;
    // Stores get() + delta, held at the 32-bit limits, and returns the new value.
    int add(int delta) const;
};

// Currency and scores
inline constexpr IntSetting availableDiamonds{"availableDiamonds", 0};  // the heart balance
inline constexpr IntSetting highScore{"highScore", 0};
inline constexpr IntSetting highScoreBeated{"highScoreBeated", 0};          // runs that showed the banner
inline constexpr IntSetting noOfGamePlayed{"noOfGamePlayed", 0};            // game-over popups shown
inline constexpr IntSetting Run_Number{"Run_Number", 0};                    // runs, each revive counting
inline constexpr IntSetting totalHeartCollected{"totalHeartCollected", 0};  // highest balance held

// Achievements' facts
inline constexpr BoolSetting revivedTwice{"revivedTwice", false};
inline constexpr BoolSetting revivedByWatchAd{"revivedByWatchAd", false};
inline constexpr BoolSetting isAllPowerUpUpgraded{"isAllPowerUpUpgraded", false};
inline constexpr BoolSetting collecedAllPowerUp{"collecedAllPowerUp", false};

// Upgrades bought per power-up
inline constexpr IntSetting NumOfSheildUpgrade{"NumOfSheildUpgrade", 0};
inline constexpr IntSetting NumOfJagguUpgrade{"NumOfJagguUpgrade", 0};    // wingy heart
inline constexpr IntSetting NumOfSlowMoUpgrade{"NumOfSlowMoUpgrade", 0};  // super blast
inline constexpr IntSetting NumOfHeartyHeartUpgrade{"NumOfHeartyHeartUpgrade", 0};

// Tutorial
inline constexpr BoolSetting IsTutorialEnded{"IsTutorialEnded", false};
inline constexpr IntSetting TutorialNum{"TutorialNum", 0};
inline constexpr BoolSetting ShouldDisplayTutorial{"ShouldDisplayTutorial", true};

// Sound switches
inline constexpr BoolSetting BGMusicMute{"BGMusicMute", true};        // true: music ON
inline constexpr BoolSetting BGVolumeEnable{"BGVolumeEnable", true};  // true: effects on

// Scene and lifecycle flags
inline constexpr BoolSetting gameFromGamePlay{"gameFromGamePlay", false};  // a run scene is entered
inline constexpr BoolSetting watchingAdForRevive{"watchingAdForRevive", false};

// First-time flags of the installation
inline constexpr BoolSetting First_Homescreen{"First_Homescreen", true};
inline constexpr BoolSetting shouldDisplayPermissionPopup{"shouldDisplayPermissionPopup", true};
inline constexpr BoolSetting isSplashScreenForFirstTime{"isSplashScreenForFirstTime", true};
inline constexpr BoolSetting isSplashScreenAbandnedFirstTime{"isSplashScreenAbandnedFirstTime", true};
inline constexpr BoolSetting onGooglePopUpShownFirstTime{"onGooglePopUpShownFirstTime", true};
inline constexpr BoolSetting onGooglePopUpClosedFirstTime{"onGooglePopUpClosedFirstTime", true};
inline constexpr BoolSetting onGoogleSignInFirstTime{"onGoogleSignInFirstTime", true};

// Analytics-only and diagnostic values
inline constexpr BoolSetting Non_IAP_done_previous{"Non_IAP_done_previous", false};  // never written
// Which pattern file the last game manager loaded: 0 none yet, 1 the override, 2 the shipped file.
inline constexpr IntSetting patternInfo{"patternInfo", 0};

// Every bool and int setting, for the driver's dump and the catalogue's own tests.
inline constexpr BoolSetting kAllBoolSettings[] = {
    revivedTwice,
    revivedByWatchAd,
    isAllPowerUpUpgraded,
    collecedAllPowerUp,
    IsTutorialEnded,
    ShouldDisplayTutorial,
    BGMusicMute,
    BGVolumeEnable,
    gameFromGamePlay,
    watchingAdForRevive,
    First_Homescreen,
    shouldDisplayPermissionPopup,
    isSplashScreenForFirstTime,
    isSplashScreenAbandnedFirstTime,
    onGooglePopUpShownFirstTime,
    onGooglePopUpClosedFirstTime,
    onGoogleSignInFirstTime,
    Non_IAP_done_previous,
};
inline constexpr IntSetting kAllIntSettings[] = {
    availableDiamonds,   highScore,          highScoreBeated,   noOfGamePlayed,     Run_Number,
    totalHeartCollected, NumOfSheildUpgrade, NumOfJagguUpgrade, NumOfSlowMoUpgrade, NumOfHeartyHeartUpgrade,
    TutorialNum,         patternInfo,
};

}  // namespace settings

// QZCollectibleManager: the run's hearts, heart patterns and multiplier tokens.
//
// The game manager builds it sixth; construction reads both layout files. Rules that hold:
// - A heart row has 7 or 15 hearts, in a layout chosen among those stored for that count; no
//   new row is placed while hearts of the last row remain (`heartsAllowed`).
// - No multiplier token is placed while the multiplier meter runs, while one is out, or during
//   the wingy heart.
// - Every heart collected counts (`heartsCollected`); every 50th since the last bonus adds 10
//   to the score. Only row hearts play the sound and, every second heart, the particle.
// - A placement whose layout list is empty or too short places nothing and says so.
// `collectibles` and `patternHearts` retain what the collision test checks;
// `patternArmingHeart` is a non-owning link to the lowest heart of the current pattern (while
// set, pattern hearts are not yet collidable). Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "engine/base/Value.h"
#include "engine/ui/Sprite.h"
#include "run/PatternObject.h"
#include "world/QZCollectibleSprite.h"
#include "world/QZDiamondSprite.h"
#include "world/QZMultiplierSprite.h"

class QZCollectibleManager : public engine::Ref {
public:
    // The multiplier a token grants at the start of a run.
    static constexpr int kFirstMultiplierValue = 2;
    // The layout files and what they hold.
    static constexpr const char* kRowLayoutFile = "Plist/collectibleCharactersPos.plist";
    static constexpr const char* kPatternLayoutFile = "Plist/paternPos.plist";
    static constexpr int kShortRow = 7;
    static constexpr int kLongRow = 15;
    static constexpr const char* kPatternLayoutsKey = "0";
    static constexpr const char* kRandomHeartLayoutsKey = "1";
    static constexpr int kFirstPatternLayout = 3;
    static constexpr int kPatternLayoutChoices = 3;
    // Layouts are in units of this screen.
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1212.0f;
    // Hearts: frames, tag, shifts (fractions of the visible size).
    static constexpr const char* kHeartFrame = "Heart.png";
    static constexpr const char* kPatternHeartImage = "HeartWithGlowNS.png";
    static constexpr int kRowHeartTag = 160;
    static constexpr float kRowHeartShiftX = -0.05f;
    static constexpr float kPatternHeartShiftX = -0.03f;
    static constexpr float kPatternHeartShiftY = 0.33f;
    // The streak: this many hearts add this many points.
    static constexpr int kHeartStreakLength = 50;
    static constexpr int kHeartStreakBonus = 10;
    // The multiplier token and its glow and text.
    static constexpr const char* kMultiplierFrame = "multiplierIcon.png";
    static constexpr const char* kMultiplierGlowFrame = "multiplierIconGlow.png";
    static constexpr int kMultiplierZOrder = 9;
    static constexpr int kMultiplierGlowZOrder = 10;
    static constexpr int kMultiplierTextZOrder = 15;
    static constexpr float kMultiplierGlowX = 0.45f;  // of the token's size
    static constexpr float kMultiplierGlowY = 0.6f;
    static constexpr const char* kMultiplierFont = "fonts/BebasNeue.otf";
    static constexpr float kMultiplierFontSize = 30.0f;
    static constexpr const char* kMultiplierFirstText = "2";
    static constexpr engine::Color4B kMultiplierTextColour{34, 192, 255, 255};
    static constexpr engine::Color4B kMultiplierOutline{154, 62, 29, 200};
    static constexpr int kMultiplierOutlineWidth = 4;
    static constexpr float kRightWallTokenX = 0.8f;  // of the wall width
    // The tutorial's token: right wall, this fraction of the visible height, every third screen.
    static constexpr float kTutorialTokenY = 0.85f;
    static constexpr int kTutorialScreenPeriod = 3;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZCollectibleManager* create();
    ~QZCollectibleManager() override;

    // Reads both layout files (a missing file reads as empty and is logged).
    void readingThePlist();
    // A pattern's multiplier token or heart row (kinds Multiplier, Hearts) at `pos`.
    void addingCollectiblesViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's token or heart row.
    void functionToCheckWhichCollectiblesToAdd();
    // A heart row of 7 or 15 on the left upper segment.
    void addingHeartCollectibles();
    // A multiplier token on the wall `pos.x` names (0 left) at `pos.y` of the visible height.
    void addingMultiplierCollectible(engine::Vec2 pos);
    // A hearty heart's heart pattern on the next screen.
    void functionToCheckWhichPaternToAdd();
    void addingPattern();
    void setPositionForPattern();
    // The wingy heart's rain of hearts on the next screen.
    void addRandomHeartToscreen();
    // The collision test's handlers: a row heart or token; a pattern or random heart.
    void removeCollectibleObjects(QZCollectibleSprite* item);
    void removePatternObjects(engine::Sprite* heart);
    // The size of the next heart row: 7 or 15, by one random bit.
    int getTotalNumOfCollectibles() const;

    engine::ValueMap collectiblePositions;  // "Plist/collectibleCharactersPos.plist"
    int heartsCollected = 0;                // hearts collected in this run
    int tutorialMultiplierCount = 0;
    int heartStreak = 0;  // hearts since the last streak bonus
    int multiplierValue = kFirstMultiplierValue;
    bool multiplierPlaced = false;
    bool tutorialMultiplierPlaced = false;
    engine::RefList<QZCollectibleSprite> collectibles;  // hearts and tokens the test checks
    engine::ValueMap patternPositions;                  // "Plist/paternPos.plist"
    int patternIndex = 0;
    engine::RefList<engine::Sprite> patternHearts;  // hearts of the current pattern, random hearts
    int heartRowCount = 0;
    engine::Sprite* patternArmingHeart = nullptr;  // non-owning
    bool heartsAllowed = true;                     // a new heart row may be placed

private:
    QZCollectibleManager();
    bool init();
    // One more heart: the count, its label, the streak, the flight to the counter.
    void countHeart(engine::Vec2 worldPosition);
    void collectRowHeart(QZCollectibleSprite* heart, engine::Vec2 worldPosition);
    void collectMultiplier(engine::Vec2 worldPosition);
};

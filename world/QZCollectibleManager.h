// QZCollectibleManager: the run's hearts, heart patterns and multiplier tokens.
//
// The game manager builds it sixth. `collectibles` and `patternHearts` retain what the
// collision test checks; `patternArmingHeart` is a non-owning link to the lowest heart of the
// current pattern (while set, pattern hearts are not yet collidable). Reading the layout files
// and placing hearts belong to the collectibles' own behaviour; until then each placement
// below is logged at debug level and builds nothing. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "engine/base/Value.h"
#include "engine/ui/Sprite.h"
#include "run/PatternObject.h"
#include "world/QZCollectibleSprite.h"

class QZCollectibleManager : public engine::Ref {
public:
    // The multiplier a token grants at the start of a run.
    static constexpr int kFirstMultiplierValue = 2;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZCollectibleManager* create();
    ~QZCollectibleManager() override;

    // A pattern's multiplier token or heart row (kinds Multiplier, Hearts) at `pos`.
    void addingCollectiblesViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's token or heart row.
    void functionToCheckWhichCollectiblesToAdd();
    // A hearty heart's heart pattern on the next screen.
    void functionToCheckWhichPaternToAdd();
    // The wingy heart's rain of hearts on the next screen.
    void addRandomHeartToscreen();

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
};

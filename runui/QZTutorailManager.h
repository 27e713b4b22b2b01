// QZTutorailManager: the first-run tutorial of a run.
//
// The game manager builds it last. Its flags are read by the run scene, the game manager, the
// collisions and the popups. A run is a tutorial run when "ShouldDisplayTutorial" was stored
// true; the flag is consumed at once (replay and settings set it again while the tutorial has
// not ended). Only a tutorial run reads the texts and adds the overlay. Each text freezes the
// run; a tap dismisses it (through the hero's tap handler) only once 1.0 s has passed.
// A missing file or text shows an empty text and still freezes the run.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QZTutorialLayer;

class QZTutorailManager : public engine::Ref {
public:
    // The dictionary key of a tutorial text in the data file.
    static constexpr const char* kTextKey = "tutorialText";
    static constexpr const char* kDetailsFile = "Plist/tutorialDetails.plist";
    // The text shown when a tutorial run starts.
    static constexpr int kRunStartText = 0;
    // Z-order of the overlay on the run scene.
    static constexpr int kLayerZOrder = 100;
    // How long a text stays on before a tap may dismiss it, in seconds.
    static constexpr float kDismissDelay = 1.0f;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZTutorailManager* create();
    ~QZTutorailManager() override;

    // Shows tutorial text `index` (its `key` entry) and freezes the run.
    void getTheTutorialTextDetailsFromTheDict(int index, const std::string& key);
    // True while the live run's tutorial is active; false outside a run.
    static bool isActiveInLiveRun();
    // The data file's key of text `index`; empty for an index outside the table.
    static std::string getTheTutorailName(int index);
    // The delayed step of a text: it may be dismissed now, and the step is ready.
    void funcCallToDisableTutorialAfterDelay();

    engine::ValueMap tutorialDetails;       // root dictionary of "Plist/tutorialDetails.plist"
    bool isTutorialStartedThisRun = false;  // switched on when this run was created
    bool isTutorialActive = false;
    bool isTutorialStepReady = true;           // set 1.0 s after each text
    bool isTextDismissable = false;            // the shown text may be dismissed by a tap
    QZTutorialLayer* tutorialLayer = nullptr;  // non-owning: the run scene owns the overlay

private:
    QZTutorailManager();
    bool init();
    void readTheTutorialDetailsFromPlist();
    void addingTheTutorialLayer();
    std::string textOf(const std::string& name, const std::string& key) const;
};

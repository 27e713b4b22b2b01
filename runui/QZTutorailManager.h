// QZTutorailManager: the first-run tutorial of a run.
//
// The game manager builds it last. Its flags are read by the run scene, the game manager, the
// collisions and the popups. Switching the tutorial on from the stored settings, reading its
// texts and showing them belong to the tutorial's own behaviour; until then the tutorial stays
// off (`isTutorialActive` false) and showing a text logs a warning and does nothing.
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
    // The text shown when a tutorial run starts.
    static constexpr int kRunStartText = 0;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZTutorailManager* create();
    ~QZTutorailManager() override;

    // Shows tutorial text `index` (its `key` entry) and freezes the run.
    void getTheTutorialTextDetailsFromTheDict(int index, const std::string& key);

    engine::ValueMap tutorialDetails;       // root dictionary of "Plist/tutorialDetails.plist"
    bool isTutorialStartedThisRun = false;  // switched on when this run was created
    bool isTutorialActive = false;
    bool isTutorialStepReady = true;           // set 1.0 s after each text
    bool isTextDismissable = false;            // the shown text may be dismissed by a tap
    QZTutorialLayer* tutorialLayer = nullptr;  // non-owning: the run scene owns the overlay

private:
    QZTutorailManager();
    bool init();
};

// QZGameScene: the layer that hosts one run.
//
// A run starts by replacing the current scene with `createScene()`. Construction points the
// registry's `gameScene` at the new layer, then builds the run's two top objects: the game
// manager (which builds every per-run manager) and the character manager (which builds the
// hero). Every run object reaches them through the registry, never through arguments.
// Rules that must hold:
// - A replay constructs the new run scene (repointing `gameScene`) before the old one is left,
//   so nothing the old scene does while it is left may go through the registry: it uses its
//   own `gameManager` and `characterManager` fields only.
// - Leaving releases both top objects; their nodes stay children of the scene until it goes.
// - While the scene is entered the registry's `isGameSceneShowing` and the stored
//   "gameFromGamePlay" are set, and the two rewarded-video observers are registered.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class QZCHaracterManager;
class QZGameManager;
struct QZRunFacts;

class QZGameScene : public engine::Layer {
public:
    // The character the run analytics name.
    static constexpr const char* kCharacterName = "Velmaro";
    // Revive popups a run may show; the death after the last one goes to the game over.
    static constexpr int kMaxRevives = 5;
    // Seconds between the death and the revive or game-over popup.
    static constexpr float kDeathToPopupDelay = 1.0f;
    // The sprite sheets of the run's interface.
    static constexpr const char* kGamePlaySheet = "QZGamePlayUI.plist";
    static constexpr const char* kPauseReviveSheet = "UI/QZPauseReviveCommonUI.plist";

    // A new engine scene holding a new run scene as its only child.
    static engine::Scene* createScene();
    // Engine factory (construct, init, autorelease; null on failure).
    static QZGameScene* create();
    // The live run scene: the registry's `gameScene` (null before the first run).
    static QZGameScene* current();
    ~QZGameScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Creates and retains the game manager, then the character manager; the first tutorial text.
    void initialiseGameManager();
    // The Back key: pause, resume, home or give up, by the UI manager's state; other keys ignored.
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    // Called by the collision test on the hero's death: stops the score, then after 1.0 s
    // opens the revive popup or, after the fifth revive, the game over.
    void CallReviveFunctionAfterDelay();
    // Reports every achievement whose condition holds (repeats are ignored by the service).
    void unlockAchievement();
    // Adds one to the stored "Run_Number".
    void incrementRunNumber();

    // Analytics events of the run; each reads the live run's values and sends at once.
    void QZTDEvents_FirstRun(const std::string& action, const std::string& value1, const std::string& value2,
                             const std::string& value3);
    void QZTDEvents_Run_start(const std::string& runNumber, const std::string& character,
                              const std::string& action, const std::string& attemptType);
    void QZTDEvents_Run_end_and_revive(const std::string& runNumber, const std::string& action,
                                       const std::string& value1, const std::string& value2);

    // The run's values the run events report.
    QZRunFacts runFacts() const;

    engine::RefPtr<QZGameManager> gameManager;            // written by the game manager itself
    engine::RefPtr<QZCHaracterManager> characterManager;  // written by the character manager itself

private:
    QZGameScene();

    void addRunSpriteSheets() const;
    void registerBackKey();
    void observeRewardedVideos();
    void sendRunStartEvents(int runNumberBeforeThisRun);
    // What follows the death delay: the revive popup or the game over.
    void openPopupAfterDeath();

    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};

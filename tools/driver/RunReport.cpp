/*
 * Reports the run in progress by reading the public fields of its managers. writeRunIfAny finds
 * the run scene and then follows its pointers: the hero hangs off the scene's character manager,
 * while the wall, interface and tutorial managers are reached through the game manager. A link
 * that is null gives a null value under its key, so the five keys are there in every run object
 * and a reader can tell a missing manager from one with default values. The helpers write a value
 * only, and the caller must have written its key first.
 */
#include "tools/driver/RunReport.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZTutorialLayer.h"
#include "runui/QZUIManager.h"
#include "tools/driver/JsonWriter.h"

namespace driver {

namespace {

// Unlike the manager writers below, this one writes its own key, so it belongs inside an object
// that is still open.
void writePoint(JsonWriter& json, const char* name, engine::Vec2 point) {
    json.key(name).beginObject().field("x", point.x).field("y", point.y).endObject();
}

// The pattern's size is cast to unsigned long, which gives the writer one fixed type whatever
// size_t is on the platform.
void writeGameManager(JsonWriter& json, const QZGameManager& game) {
    json.beginObject()
        .field("score", game.score)
        .field("screenCount", game.screenCount)
        .field("wallWidth", game.wallWidth)
        .field("placementsThisScreen", game.placementsThisScreen)
        .field("obstacleAllowance", game.obstacleAllowance)
        .field("isHighScoreBeaten", game.isHighScoreBeaten)
        .field("savedWallSpeed", game.returnGameSpeed())
        .field("superBlastScreenCount", game.superBlastScreenCount)
        .field("heartPatternCount", game.heartPatternCount)
        .field("patternLevel", game.patternLevel)
        .field("patternScreens", static_cast<unsigned long>(game.currentPattern.size()))
        .field("patternScreenIndex", game.patternScreenIndex)
        .field("managersInPlace", game.managersInPlace());
    // The chain above leaves the object open so that this nested point can still join it;
    // endObject must stay after it.
    writePoint(json, "patternObjectPosition", game.patternObjectPosition);
    json.endObject();
}

void writeHero(JsonWriter& json, const QZCHaracterManager& characters) {
    json.beginObject().field("isCharacterDead", characters.isCharacterDead);
    // With no hero the object holds isCharacterDead alone: the side flags and both positions are
    // left out, not written as null.
    if (const QZCharacterSprite* hero = characters.character) {
        json.field("isOnWall", hero->isOnWall).field("isOnLeftSide", hero->isOnLeftSide);
        writePoint(json, "position", hero->getPosition());
        // The anchor is converted by the hero itself, from its own space, as writeSubtree does for
        // "world", so the two reports can be compared.
        writePoint(json, "world", hero->convertToWorldSpace(hero->getAnchorPointInPoints()));
    }
    json.endObject();
}

void writeInterface(JsonWriter& json, const QZUIManager& ui) {
    json.beginObject()
        .field("isGamePaused", ui.isGamePaused)
        .field("isPausePopupOpen", ui.isPausePopupOpen)
        .field("isGameOverShown", ui.isGameOverShown)
        .field("isRevivePopupOpen", ui.isRevivePopupOpen)
        .field("isNotEnoughHeartsPopupOpen", ui.isNotEnoughHeartsPopupOpen)
        .field("isVideoRequestPending", ui.isVideoRequestPending)
        .field("isKeepGoingInputBlocked", ui.isKeepGoingInputBlocked)
        .field("isWaitingForReviveVideo", ui.isWaitingForReviveVideo)
        .field("reviveCount", ui.reviveCount)
        .field("reviveCost", ui.reviveCost)
        .field("creditedRunHearts", ui.creditedRunHearts)
        .field("newlyCreditedHearts", ui.newlyCreditedHearts)
        .field("isHighScoreBannerShown", ui.isHighScoreBannerShown)
        .field("isHighScorePending", ui.isHighScorePending)
        .field("milestoneIndex", ui.milestoneIndex)
        .field("currentMilestone", ui.currentMilestone)
        .endObject();
}

// The overlay may be null while the manager exists. In that case overlayVisible is false and the
// text is null, and the flags are still written.
void writeTutorial(JsonWriter& json, const QZTutorailManager& tutorial) {
    const QZTutorialLayer* overlay = tutorial.tutorialLayer;
    json.beginObject()
        .field("isTutorialActive", tutorial.isTutorialActive)
        .field("isTutorialStartedThisRun", tutorial.isTutorialStartedThisRun)
        .field("isTutorialStepReady", tutorial.isTutorialStepReady)
        .field("isTextDismissable", tutorial.isTextDismissable)
        .field("overlayVisible", overlay != nullptr && overlay->isVisible());
    // A key must be followed by exactly one value, so both branches write one. A label with an
    // empty string gives "", which differs from the null of a missing label.
    json.key("text");
    if (overlay && overlay->tutorialTextLabel)
        json.value(overlay->tutorialTextLabel->getString());
    else
        json.null();
    json.endObject();
}

// The run scene among the running scene's children (or the running scene itself).
const QZGameScene* findRun(engine::Scene& scene) {
    // The running scene is tried first, then its direct children in their stored order; a run
    // nested deeper is not found.
    if (auto* run = dynamic_cast<const QZGameScene*>(static_cast<engine::Node*>(&scene))) return run;
    for (engine::Node* child : scene.getChildren())
        if (auto* run = dynamic_cast<const QZGameScene*>(child)) return run;
    return nullptr;
}

}  // namespace

void writeRunIfAny(JsonWriter& json, engine::Scene& runningScene) {
    const QZGameScene* run = findRun(runningScene);
    if (run == nullptr) return;
    // The object is opened after the search has succeeded, so without a run the state line carries
    // no "run" key.
    json.key("run").beginObject();
    json.key("gameManager");
    if (run->gameManager)
        writeGameManager(json, *run->gameManager);
    else
        json.null();
    json.key("wallSpeed");
    // The wall manager is reached through the game manager, so both links are tested, the outer
    // one first. The speed is read live here and may differ from savedWallSpeed in the game
    // manager's part.
    if (run->gameManager && run->gameManager->wallManager)
        json.value(run->gameManager->wallManager->wallSpeed);
    else
        json.null();
    json.key("hero");
    // This pointer comes from the scene, not from the game manager, so the hero is reported even
    // when the game manager is null.
    if (run->characterManager)
        writeHero(json, *run->characterManager);
    else
        json.null();
    json.key("ui");
    if (run->gameManager && run->gameManager->uiManager)
        writeInterface(json, *run->gameManager->uiManager);
    else
        json.null();
    json.key("tutorial");
    // A null here means there is no tutorial manager; a manager without an overlay still gives an
    // object, with a null text.
    if (run->gameManager && run->gameManager->tutorialManager)
        writeTutorial(json, *run->gameManager->tutorialManager);
    else
        json.null();
    json.endObject();
}

}  // namespace driver

/*
 * Decides once, at creation, whether this run is a tutorial run, and then shows its texts on
 * demand. A tutorial run loads the text dictionary and hangs an overlay on the run scene;
 * otherwise the overlay link stays null, and that null turns later text requests into a logged
 * no-op. A request turns an index into a name, looks the text up, freezes the run and starts the
 * delay after which a tap may dismiss it.
 */
#include "runui/QZTutorailManager.h"

#include <array>

#include "app/QZSettingsCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorialLayer.h"

namespace {

// The data file's top-level keys, by text index.
constexpr std::array<const char*, 16> kTutorialNames = {
    "Run",           "Coridor", "AdBoard",           "Crane",        "Paparazzi2", "Paparazzi",
    "Belan",         "Monkey",  "Villain",           "CrazyFan",     "Multiplier", "Hearts",
    "ShieldPowerup", "Store",   "StoreWingsUpgrade", "EndOfTutorial"};

}  // namespace

QZTutorailManager::QZTutorailManager() {
    // Joining here, before init runs, means that code called from init can already reach this
    // manager through the game manager.
    QZGameManager::join(&QZGameManager::tutorialManager, this, "QZTutorailManager");
}

QZTutorailManager::~QZTutorailManager() = default;

bool QZTutorailManager::isActiveInLiveRun() {
    QZGameManager* game = QZGameManager::current();
    // The game manager can exist before its tutorial manager does, so a query during its
    // construction gets false.
    return game != nullptr && game->tutorialManager && game->tutorialManager->isTutorialActive;
}

QZTutorailManager* QZTutorailManager::create() {
    auto* manager = new QZTutorailManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZTutorailManager::init() {
    isTutorialActive = settings::ShouldDisplayTutorial.get();
    // An ordinary run is still a successful creation: returning false here would report a failed
    // init to the factory.
    if (!isTutorialActive) return true;
    isTutorialStartedThisRun = true;
    settings::ShouldDisplayTutorial.set(false);
    readTheTutorialDetailsFromPlist();
    addingTheTutorialLayer();
    return true;
}

void QZTutorailManager::readTheTutorialDetailsFromPlist() {
    engine::FileUtils& files = engine::FileUtils::shared();
    tutorialDetails = files.getValueMapFromFile(files.fullPathForFilename(kDetailsFile));
    if (tutorialDetails.empty())
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag,
                           "%s is missing or empty: the tutorial texts show empty", kDetailsFile);
}

void QZTutorailManager::addingTheTutorialLayer() {
    QZGameScene* run = QZGameScene::current();
    if (!run) return;
    QZTutorialLayer* layer = QZTutorialLayer::create();
    run->addChild(layer, kLayerZOrder);
    // The overlay lays out its children from its own (0, 0) using the visible size, so the layer
    // itself has to be moved to the visible origin.
    layer->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    tutorialLayer = layer;
}

// Index 0 gives "Run" and 15 gives "EndOfTutorial"; -1 or 16 gives an empty name, which textOf
// then logs and shows as an empty text. The table's order is therefore part of the contract with
// callers that pass plain numbers.
std::string QZTutorailManager::getTheTutorailName(int index) {
    if (index < 0 || index >= static_cast<int>(kTutorialNames.size())) return "";
    return kTutorialNames[static_cast<size_t>(index)];
}

// The run freezes before the overlay shows; the text may be dismissed 1.0 s later.
void QZTutorailManager::getTheTutorialTextDetailsFromTheDict(int index, const std::string& key) {
    if (!tutorialLayer) {
        engine::Log::write(engine::LogLevel::Warning, QZGameManager::kLogTag,
                           "QZTutorailManager::%s(%d, %s) in a run without the tutorial overlay", __func__,
                           index, key.c_str());
        return;
    }
    // Cleared first, so a tap cannot dismiss this text on the strength of an earlier one's
    // finished delay.
    isTextDismissable = false;
    QZSoundManager::create()->stopFootStepSound();
    QZGameManager::current()->updatingProgressValuesOnPause();
    tutorialLayer->visibilityForTutorialLayer(true);
    tutorialLayer->tutorialTextLabel->setString(textOf(getTheTutorailName(index), key));
    // The overlay runs the delay, and the callback holds a plain pointer to this manager, so the
    // manager must stay alive while the action is pending.
    tutorialLayer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kDismissDelay),
         engine::CallFunc::create([this] { funcCallToDisableTutorialAfterDelay(); })}));
}

void QZTutorailManager::funcCallToDisableTutorialAfterDelay() {
    isTextDismissable = true;
    // This class sets the flag but does not clear it; whoever waits for a step has to reset it.
    isTutorialStepReady = true;
}

// A missing name or key is an empty text (logged), so the overlay still freezes the run.
std::string QZTutorailManager::textOf(const std::string& name, const std::string& key) const {
    // Expects two levels: for index 0 and the key "tutorialText", the map stored under "Run" and
    // in it a string under "tutorialText". Both types are checked before use, so a wrongly typed
    // entry counts as a missing one.
    auto entry = tutorialDetails.find(name);
    if (entry != tutorialDetails.end() && entry->second.getType() == engine::Value::Type::Map) {
        const engine::ValueMap& texts = entry->second.asValueMap();
        auto text = texts.find(key);
        if (text != texts.end() && text->second.getType() == engine::Value::Type::String)
            return text->second.asString();
    }
    engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "no tutorial text \"%s\" / \"%s\"",
                       name.c_str(), key.c_str());
    return "";
}

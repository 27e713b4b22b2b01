/*
 * Puts a menu test into a known state and gives it the means to act as a player does. SetUp builds
 * on the Java events fixture, then sets the screen, the asset folder, the upgrade levels and an
 * empty running scene. After that a test shows a scene, and taps or keys are queued on the
 * director's dispatcher and delivered by stepping a frame. What the code under test did is read
 * back from two records, the Java doubles' calls and the audio player's calls.
 */
#include "tests/menus/MenuFixture.h"

#include "app/QZSettingsCatalogue.h"
#include "engine/content/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/AudioPlayer.h"
#include "platform/TolmekMediationSDK.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "runui/QZSoundManager.h"
#include "tests/platform/TestJavaVM.h"

namespace {

// Recorded calls that start with this prefix are analytics events, which takeBridgeCalls leaves
// out.
constexpr const char* kMapEventCall = "TolmekAnalytics.";

}  // namespace

// Keeps the library's native methods (and their load hook) in this program, so the Java
// doubles can deliver the video results through them.
jint (*volatile menuTestsLoadHook)(JavaVM*, void*) = &JNI_OnLoad_brontail;

namespace {}  // namespace

// The base SetUp has to come first because reloadUpgradeLevels copies the counts from the store,
// which must be the fresh one by then. Some tests call this again in a loop to get a new
// installation for each case.
void MenuFixture::SetUp() {
    JavaEventsFixture::SetUp();
    director()->setDesignResolutionSize(768.0f, 1212.0f, engine::ResolutionPolicy::NO_BORDER);
    engine::FileUtils::shared().setSearchPaths({"IPAD"});
    reloadUpgradeLevels();
    director()->runWithScene(engine::Scene::create());
}

void MenuFixture::show(engine::Scene* scene) {
    director()->replaceScene(scene);
    step();
}

// Steps whole frames, for tests that count frames; advance runs the clock by seconds at 60 frames
// a second instead.
void MenuFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->stepFrame();
}

void MenuFixture::advance(double seconds) { director()->advance(seconds, 60.0); }

void MenuFixture::tapOn(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted. For a node of 100 by 40 that
    // is (50, 20) before the conversion.
    engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Both halves carry touch id 1, so they form one touch, and both are queued before the single
    // frame that delivers them.
    dispatcher->queueTouchBegan(1, centre);
    dispatcher->queueTouchEnded(1, centre);
    step();
}

void MenuFixture::pressKey(engine::KeyCode key) {
    director()->getEventDispatcher()->queueKeyPressed(key);
    director()->getEventDispatcher()->queueKeyReleased(key);
    step();
}

std::vector<std::string> MenuFixture::takeBridgeCalls() {
    std::vector<std::string> calls;
    // The analytics calls skipped here have been taken from the doubles' record too, so a later
    // take does not return them.
    for (const std::string& call : JavaDoubles::takeCalls())
        if (call.rfind(kMapEventCall, 0) != 0) calls.push_back(call);
    return calls;
}

// The count runs over the whole audio record and resets nothing, so tests compare a value from
// before an action with one from after it.
int MenuFixture::tapSounds() {
    int count = 0;
    for (const engine::AudioCall& call : audio().calls())
        if (call.name == "playEffect" && call.file.name == QZSoundManager::kButtonTap) ++count;
    return count;
}

void MenuFixture::reloadUpgradeLevels() {
    QZPowerUpUpgradeManager& upgrades = *QZPowerUpUpgradeManager::sharedManager();
    upgrades.numOfJagguUpgrade = settings::NumOfJagguUpgrade.get();
    upgrades.numOfSheildUpgrade = settings::NumOfSheildUpgrade.get();
    upgrades.numOfSlowMoUpgrade = settings::NumOfSlowMoUpgrade.get();
    upgrades.numOfHeartyHeartUpgrade = settings::NumOfHeartyHeartUpgrade.get();
}

bool hasPair(const SentEvent& event, const std::string& key, const std::string& value) {
    // Attributes are key:value pairs joined by "=". Wrapping the string in "=" lets the first and
    // last pair match like the inner ones: "Action:Buy=Level:1" becomes "=Action:Buy=Level:1=".
    // Searching for "=Action:Buy=" then matches whole pairs only, so the key Action is not found
    // inside Sub_Action.
    std::string pairs = "=" + event.attributes + "=";
    return pairs.find("=" + key + ":" + value + "=") != std::string::npos;
}

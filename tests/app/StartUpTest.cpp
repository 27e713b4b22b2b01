// The launch: the order of its steps, what each leaves behind, and the content scale chosen
// by the frame's height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QZApplication.h"
#include "app/QZLoadingScreen.h"
#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/app/GLView.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/SettingsStore.h"
#include "kit/CallLog.h"
#include "kit/PluginFacebook.h"
#include "kit/PluginShare.h"
#include "runui/QZSoundManager.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/TestJavaVM.h"

using engine::Director;

namespace {

// What the engine looked like at one moment of the launch.
struct Moment {
    std::string step;
    std::vector<std::string> kitCalls;
    bool sceneRunning = false;
    std::string surfaceName;  // "" when no surface
    // The launch test expects something other than this starting value, as it does for the
    // interval, policy, scale and pattern below, so a field left unfilled by takeMoment() shows up
    // as a failure.
    bool displayStats = true;
    float animationInterval = 0.0f;
    engine::Size designSize;
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::EXACT_FIT;
    float contentScale = 0.0f;
    std::vector<std::string> searchPaths;
    int patternInfo = -1;
    bool musicPreloaded = false;
    bool loopsPreloaded = false;
    bool permissionCheckDue = false;
};

// Reads the engine's shared objects and copies what it finds, so a moment keeps its values while
// the launch goes on changing them.
Moment takeMoment(const std::string& step) {
    Director* director = Director::getInstance();
    Moment moment;
    moment.step = step;
    for (const kit::KitCall& call : kit::CallLog::entries()) moment.kitCalls.push_back(call.name);
    moment.sceneRunning = director->getRunningScene() != nullptr;
    // The surface does not exist yet at the session event, so the pointer is tested first and the
    // name otherwise stays empty.
    if (director->getOpenGLView()) moment.surfaceName = director->getOpenGLView()->getViewName();
    moment.displayStats = director->isDisplayStats();
    moment.animationInterval = director->getAnimationInterval();
    moment.designSize = director->getDesignResolutionSize();
    moment.policy = director->getResolutionPolicy();
    moment.contentScale = director->getContentScaleFactor();
    moment.searchPaths = engine::FileUtils::shared().getSearchPaths();
    moment.patternInfo = settings::patternInfo.get();
    // The cast is unchecked: it relies on the headless backend being the installed one, because
    // isPreloaded() is asked of that type.
    const engine::HeadlessAudioBackend& audio =
        static_cast<engine::HeadlessAudioBackend&>(engine::AudioPlayer::backend());
    moment.musicPreloaded = audio.isPreloaded(QZSoundManager::kBackgroundMusic);
    // True only when both looping sounds are loaded; one alone counts as not loaded.
    moment.loopsPreloaded =
        audio.isPreloaded(QZSoundManager::kSuperBlast) && audio.isPreloaded(QZSoundManager::kWingsFlap);
    moment.permissionCheckDue = QZMainDataManager::sharedManager()->shouldCheckPermissions;
    return moment;
}

// Records the moments of the launch its seams show: the session event and the first scene.
class RecordingApplication : public QZApplication {
public:
    // Filled in the order the hooks run, so index 0 is the session event and index 1 the first
    // scene.
    std::vector<Moment> moments;

    // The snapshot comes before the base call, so it shows what earlier steps left and nothing
    // this step does itself.
    void passingTDEventOnGameResume() override {
        moments.push_back(takeMoment("session-start"));
        QZApplication::passingTDEventOnGameResume();
    }

protected:
    // Taken before the scene is created, which is why the test can expect every earlier step to be
    // done and still no scene to be running.
    engine::Scene* createFirstScene() override {
        moments.push_back(takeMoment("first-scene"));
        return QZApplication::createFirstScene();
    }
};

class StartUpTest : public JavaEventsFixture {};

TEST_F(StartUpTest, KitThenSessionEventThenScreenAndSoundsThenTheFirstScene) {
    // Any value but 0 would do: the first-scene moment must read 0, which proves that the launch
    // resets it.
    settings::patternInfo.set(2);  // what a run of the last session left
    // What a launch earlier in this process left, once its home scene had checked.
    QZMainDataManager::sharedManager()->shouldCheckPermissions = false;
    // The launch has to replace this list, not add to it, as the test later expects exactly
    // {"IPAD"}.
    engine::FileUtils::shared().setSearchPaths({"elsewhere"});
    // launch() is static and is handed no object, so the application must be constructed before
    // the call.
    RecordingApplication application;
    // Counted after the preparation above, so only writes made during the launch can change the
    // number.
    const long writesBefore = engine::SettingsStore::shared().writeCount();
    ASSERT_TRUE(engine::Application::launch());
    EXPECT_EQ(engine::SettingsStore::shared().writeCount(), writesBefore)
        << "what the launch stores waits for the first frame's end";

    // Both moments are indexed below, so a missing or repeated hook ends the test here.
    ASSERT_EQ(application.moments.size(), 2u);
    const Moment& session = application.moments[0];
    EXPECT_EQ(session.step, "session-start");
    // Comparing the whole list checks the order of the two calls and also that no other kit call
    // came before the session event.
    EXPECT_EQ(session.kitCalls, (std::vector<std::string>{"facebook.init", "share.init"}));
    EXPECT_FALSE(session.sceneRunning);
    EXPECT_EQ(session.surfaceName, "") << "the surface comes after the session event";

    const Moment& first = application.moments[1];
    EXPECT_EQ(first.step, "first-scene");
    EXPECT_FALSE(first.sceneRunning);
    EXPECT_EQ(first.surfaceName, "Brontail");
    EXPECT_FALSE(first.displayStats);
    EXPECT_FLOAT_EQ(first.animationInterval, 1.0f / 60.0f);
    EXPECT_EQ(first.designSize, engine::Size(768.0f, 1212.0f));
    EXPECT_EQ(first.policy, engine::ResolutionPolicy::EXPAND)
        << "the whole design area, the screen's rest as scenery";
    EXPECT_FLOAT_EQ(first.contentScale, 1.0f);
    EXPECT_EQ(first.searchPaths, (std::vector<std::string>{"IPAD"}));
    EXPECT_EQ(first.patternInfo, 0);
    EXPECT_TRUE(first.musicPreloaded);
    EXPECT_TRUE(first.loopsPreloaded);
    EXPECT_TRUE(first.permissionCheckDue) << "the home scene checks the permissions once per launch";

    // Both moments saw no running scene; by the time launch() has returned, the scene must be
    // running.
    engine::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    // The cast gives null for any other type of node, so this checks the class of the scene's only
    // child.
    EXPECT_NE(dynamic_cast<QZLoadingScreen*>(running->getChildren().front()), nullptr)
        << "the loading screen comes first";
    std::vector<std::string> names = namesOf(takeEvents());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Game_Start_sesion") << "nothing is sent before the session starts";
    // The check on the front alone would let a second session event pass later in the list.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Game_Start_sesion"), 1);
}

TEST_F(StartUpTest, TheSessionStartEventCarriesEveryPairBeforeAnySceneExists) {
    // The Java answers and the diamonds are set before the launch because the event is built and
    // sent while it runs. They come back in the string as session number 7, currency 35 and status
    // Online.
    JavaDoubles::answerInt("TolmekAnalytics.getCurrentLifeTimeSessionNumber", 7);
    JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", true);
    settings::availableDiamonds.set(35);
    QZApplication application;
    ASSERT_TRUE(engine::Application::launch());
    std::vector<SentEvent> events = takeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "Game_Start_sesion");
    // Pairs are written key:value and joined by "=", and a key without a value keeps its colon, as
    // in "Date:=Time:". The whole string is compared, so the order of the pairs matters too.
    EXPECT_EQ(events.front().attributes,
              "Date:=Time:=app_version:=user_id:=Session_id:=Lifetime_Session_Number:7=Lifetime_Day:NULL"
              "=Currency:35=User_Status:Online");
}

TEST_F(StartUpTest, TheSurfaceAttributesAreHandedOverBeforeTheLaunch) {
    // Zeros go in before the application exists, so the values read at the end must have been set
    // by constructing or launching it.
    engine::Application::setGLContextAttrs({0, 0, 0, 0, 0, 0});
    QZApplication application;
    ASSERT_TRUE(engine::Application::launch());
    engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

// One frame size and what the launch should make of it. Heights above 480 give scale 1; the rest
// give the fixed 480/1212, about 0.396, so a height of 320 gets the same scale as 480. The log
// line has its own limit, appearing only above 1212.
struct FrameCase {
    float width;
    float height;
    float contentScale;
    bool tabletLine;  // "IPAD" written to the log
};

// 1212 and 480 are the edges: each belongs to the branch below it.
const FrameCase kFrames[] = {
    {1536.0f, 2048.0f, 1.0f, true},
    {768.0f, 1213.0f, 1.0f, true},
    {768.0f, 1212.0f, 1.0f, false},
    {480.0f, 481.0f, 1.0f, false},
    {320.0f, 480.0f, 480.0f / 1212.0f, false},
    {240.0f, 320.0f, 480.0f / 1212.0f, false},
};

// The plain fixture is enough here, since no analytics events are read.
class ContentScaleTest : public AppFixture {};

TEST_F(ContentScaleTest, ThePlatformsSurfaceIsKeptAndItsHeightPicksTheScale) {
    for (const FrameCase& frame : kFrames) {
        // Adds the frame's height to any failure message, which would otherwise not tell which
        // case of the loop failed.
        SCOPED_TRACE(frame.height);
        // The cases share one test, so the fixture's own set-up runs only once; without this call
        // each launch would start from the state the previous one left.
        freshEngine();
        engine::FileUtils::shared().setSearchPaths({"elsewhere"});
        engine::GLView* platformSurface =
            engine::GLView::createWithFrameSize("platform", engine::Size(frame.width, frame.height));
        // Set before the launch, so the application finds a surface already there and must keep
        // it. In the launch test none exists beforehand, and one named "Brontail" appears.
        Director::getInstance()->setOpenGLView(platformSurface);
        {
            // The inner block destroys the application before the checks and before the next case
            // builds another; what is checked below lives in the engine's shared objects.
            QZApplication application;
            ASSERT_TRUE(engine::Application::launch());
        }
        EXPECT_EQ(Director::getInstance()->getOpenGLView(), platformSurface);
        EXPECT_FLOAT_EQ(Director::getInstance()->getContentScaleFactor(), frame.contentScale);
        std::vector<std::string> lines = logLines("QZApplication");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "IPAD"), frame.tabletLine ? 1 : 0);
        // The path is the same for every frame, including the small ones that log no "IPAD" line.
        EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(), (std::vector<std::string>{"IPAD"}));
        // The launch sets a design size of its own, but the frame must keep the platform's
        // measurements.
        EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(frame.width, frame.height));
    }
}

}  // namespace

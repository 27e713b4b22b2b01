/*
 * Runs the whole game without a screen from a script of text commands. Preparation sets the
 * folders, the clock and the optional Java VM; the launch is put off until a command needs the
 * game, so that earlier commands can still change what it starts with. Each later command is
 * performed, and the frames it asks for are then stepped one by one, moving the clock and feeding
 * the recorder and the analytics. A false result with an empty error means an orderly stop, and
 * the script runner turns the outcome into an exit status.
 */
#include "tools/driver/DriverSession.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>

#include "app/NativeEntry.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "tools/driver/PatternOverrideNote.h"

namespace fs = std::filesystem;

namespace driver {

namespace {

constexpr const char* kSettingsFileName = "settings.plist";
constexpr const char* kAssetsFolderName = "assets";
// How far up from the program's folder the build's assets folder is looked for
// (<build>/tools/driver/brontail-driver -> <build>/assets).
constexpr int kAssetsSearchDepth = 3;

// The build's assets folder: the first "assets" folder in the program's folder or above it.
std::string findBuiltAssets() {
    std::error_code failed;
    // The link leads to the running program's own file, so the search does not depend on the
    // working folder.
    fs::path folder = fs::read_symlink("/proc/self/exe", failed).parent_path();
    if (failed) return {};
    // For <build>/tools/driver/brontail-driver the three rounds look in <build>/tools/driver,
    // <build>/tools and <build>.
    for (int depth = 0; depth < kAssetsSearchDepth && !folder.empty(); ++depth) {
        if (fs::is_directory(folder / kAssetsFolderName, failed))
            return (folder / kAssetsFolderName).string();
        // The root folder is its own parent, so without this check a program near the root would
        // search it repeatedly.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

// `folder` from the working folder, made absolute: the engine resolves a relative name under
// the resource root, so a relative settings folder would hide the files the game reads there.
std::string absoluteFolder(const std::string& folder) {
    std::error_code failed;
    fs::path absolute = fs::absolute(folder, failed);
    // lexically_normal folds "." and ".." by text alone, so the folder need not exist yet.
    return failed ? folder : absolute.lexically_normal().string();
}

// Callers append file names by plain concatenation, so the slash has to be there. An empty name
// becomes "/".
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

DriverSession::DriverSession(std::ostream& out) : _out(out) {}

// The scene is reset before the application is released. Both happen in the body, while `_java`,
// `_jvm` and the other members still exist, because members are destroyed only after it.
DriverSession::~DriverSession() {
    engine::Director::getInstance()->reset();
    brontail_main_release();
    if (!_temporaryDataFolder.empty()) {
        std::error_code ignored;
        fs::remove_all(_temporaryDataFolder, ignored);
    }
}

bool DriverSession::prepare(const DriverOptions& options, std::string& error) {
    // Quiet but for the warnings and errors, unless asked for the whole log.
    engine::Log::setEchoLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    // The data folder comes first, and a failure in either step returns before the clock, the VM
    // or the recording is touched.
    if (!prepareDataFolder(options, error) || !prepareAssets(options, error)) return false;
    // Whole seconds, so a recording's clock line starts its replay at the very same time.
    engine::Clock::setManualTime(options.clock ? static_cast<double>(*options.clock)
                                               : std::floor(engine::Clock::systemNow()));
    if (options.jvm) {
        _jvm = std::make_unique<JvmJavaSide>();
        if (!_jvm->start(error)) return false;
        _actions.setJvm(_jvm.get());
    }
    // Only kept for now: a `seed` line in the script may still replace it before the launch.
    _seed = options.seed;
    return options.recordPath.empty() || _recorder.open(options.recordPath, error);
}

// Safe to call repeatedly: once the game is launched it returns true at once, which lets `run`
// call it for every command.
bool DriverSession::launch(std::string& error) {
    if (_launched) return true;
    std::optional<uint64_t> seed = _actions.getSeed() ? _actions.getSeed() : _seed;
    // The start is written before the game runs, while the clock still shows the launch time.
    // Answers set by earlier `java` lines go in here, as the actions receive the recorder only on
    // the next line.
    _recorder.writeStart(seed, std::llround(engine::Clock::now()), _actions.getLaunchAnswers());
    _actions.setRecorder(&_recorder);
    brontail_main_init(nullptr);
    // Seeded after the application object is made and before the launch, so numbers drawn during
    // the launch already follow the seed.
    if (seed) engine::Random::shared().seed(*seed);
    _launched = engine::Application::launch();
    if (!_launched) error = "the application did not finish launching";
    // The surface a `frame` installed or the game made itself: a replay launches on its size.
    if (_launched) _recorder.frame(engine::Director::getInstance()->getFrameSize());
    return _launched;
}

bool DriverSession::prepareDataFolder(const DriverOptions& options, std::string& error) {
    std::string folder = options.dataFolder.empty() ? std::string() : absoluteFolder(options.dataFolder);
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "brontail-driver-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and `pattern` holds
        // the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary settings folder";
            return false;
        }
        // The member is set only for a folder made here, so the destructor never removes one given
        // with --data.
        folder = _temporaryDataFolder = pattern;
    }
    std::error_code failed;
    fs::create_directories(folder, failed);
    // This test decides, not the result of the creation: a folder that already exists passes, and
    // a plain file of that name fails.
    if (!fs::is_directory(folder, failed)) {
        error = "the settings folder '" + folder + "' is not a folder and cannot be made";
        return false;
    }
    engine::FileUtils::shared().setWritablePath(withSlash(folder));
    engine::SettingsStore::shared().openFile(withSlash(folder) + kSettingsFileName);
    return true;
}

bool DriverSession::prepareAssets(const DriverOptions& options, std::string& error) {
    std::error_code failed;
    if (!options.assetsFolder.empty()) {
        if (!fs::is_directory(options.assetsFolder, failed)) {
            error = "the assets folder '" + options.assetsFolder + "' does not exist";
            return false;
        }
        engine::FileUtils::shared().setResourceRoot(withSlash(absoluteFolder(options.assetsFolder)));
        return true;
    }
    // Finding no folder is not an error here: the resource root is then left unset, with a warning
    // only when BRONTAIL_ASSETS is missing too.
    std::string built = findBuiltAssets();
    if (!built.empty())
        engine::FileUtils::shared().setResourceRoot(withSlash(built));
    else if (std::getenv("BRONTAIL_ASSETS") == nullptr)
        engine::Log::warning("brontail-driver: no assets folder next to the program and no BRONTAIL_ASSETS");
    return true;
}

// The clock moves after each step, so a frame sees the time at which it begins. The end of the
// game is tested last, so the ending frame is still recorded and its analytics collected. Zero
// frames return true without that test.
bool DriverSession::stepFrames(long frames) {
    engine::Director* director = engine::Director::getInstance();
    for (long i = 0; i < frames; ++i) {
        director->stepFrame(static_cast<float>(kFrameSeconds));  // steps nothing in the background
        engine::Clock::advance(kFrameSeconds);
        _recorder.stepped();
        _analytics.collect();
        if (director->isEnded()) return false;
    }
    return true;
}

// The order of the checks matters: `frame` and `java` are allowed both before and after the
// launch, while seed, clock and preset are refused after it. Whatever passes these checks launches
// the game, even `quit`.
bool DriverSession::run(const ScriptCommand& command, std::string& error) {
    if (command.kind == CommandKind::Frame && !_launched) {
        _actions.resize(command.frameSize);  // the surface the game will launch on
        return true;
    }
    if (command.kind == CommandKind::Java && !_launched) {
        _actions.prepareLaunch(command);  // an answer the launch hears
        return true;
    }
    if (isBeforeLaunch(command.kind)) {
        if (_launched) {
            error = "seed, clock and preset come before the launch (before any other command)";
            return false;
        }
        _actions.prepareLaunch(command);
        return true;
    }
    if (!launch(error)) return false;
    if (command.kind == CommandKind::Quit) return false;
    _analytics.collect();  // what the launch or the last command sent outside a frame
    // `perform` answers how many frames the command needs, and they are stepped here.
    bool goesOn = stepFrames(_actions.perform(command));
    // Flushed before `good()` is asked, so a failed write stops the script at this command.
    _out.flush();
    return goesOn && !_recorder.failed() && _out.good();
}

bool DriverSession::run(const ScriptCommand& command) {
    std::string error;
    bool goesOn = run(command, error);
    if (!error.empty()) engine::Log::error("brontail-driver: %s", error.c_str());
    return goesOn;
}

// Lost output outranks the script's own result: a bad line gives 2, but if the recording failed as
// well the status is kLostWork.
int DriverSession::runScript(std::istream& in, std::ostream& errors) {
    int status = playScript(in, errors);
    _recorder.finish();
    if (_recorder.failed()) {
        errors << "brontail-driver: " << _recorder.error() << '\n';
        return kLostWork;
    }
    if (!_out.flush()) {
        errors << "brontail-driver: cannot write the output\n";
        return kLostWork;
    }
    // getline ends the loop both at the end of the input and on a read error; only `bad()` tells
    // the second apart.
    if (in.bad()) {
        errors << "brontail-driver: the script could not be read to its end\n";
        return kLostWork;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.flush();  // what the last frame or the launch still holds back
    if (store.unsavedChanges() > 0) {
        errors << "brontail-driver: " << store.unsavedChanges()
               << " change(s) to the settings were not saved to " << store.getFilePath() << '\n';
        return kLostWork;
    }
    return status;
}

// Counts every line from 1, blank ones and comments included, so the numbers in messages match the
// script file.
int DriverSession::playScript(std::istream& in, std::ostream& errors) {
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        // A warning goes to `errors` but does not stop the line from being parsed and run.
        if (std::string warning = PatternOverrideNote::warningFor(line); !warning.empty())
            errors << "brontail-driver: line " << number << ": warning: " << warning << '\n';
        ParsedLine parsed = parseScriptLine(line);
        if (parsed.outcome == ParsedLine::Outcome::Nothing) continue;
        if (parsed.outcome == ParsedLine::Outcome::Error) {
            errors << "brontail-driver: line " << number << ": " << parsed.error << ": " << line << '\n';
            return 2;
        }
        std::string error;
        if (!run(parsed.command, error)) {
            if (error.empty()) return 0;  // quit, the game's end, or a failed write runScript names
            errors << "brontail-driver: line " << number << ": " << error << ": " << line << '\n';
            return 2;
        }
    }
    std::string error;
    // A script that is empty or holds only launch settings has not started the game yet, so it
    // starts here. Otherwise this returns at once.
    if (!launch(error)) {
        errors << "brontail-driver: " << error << '\n';
        return 2;
    }
    return 0;
}

// At 60 frames a second `seconds 2.1` is 126 frames. The `seconds 3` between background and
// foreground moves the clock by 180 frames while the game itself steps nothing.
const char* demoScript() {
    return "# The built-in demo: the splash, the home (its first-launch permission popup closed by\n"
           "# Back), Play; the run starts, the hero leaps, the app leaves and returns.\n"
           "seconds 2.1\n"
           "back\n"
           "tap 384 300\n"
           "frames 1\n"
           "state\n"
           "frames 60\n"
           "tap 384 606\n"
           "seconds 1.5\n"
           "state\n"
           "background\n"
           "seconds 3\n"
           "foreground\n"
           "frames 2\n"
           "state\n"
           "quit\n";
}

}  // namespace driver

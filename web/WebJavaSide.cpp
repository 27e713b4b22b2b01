/*
 * Carries out the game's Java calls by name in the browser page, through small script bridges.
 * Calls go from `call` to the page's panels and notes, while boolean queries are answered from the
 * browser's online state or the stored local answers. The video is the one exchange with a way
 * back: the page reports its end and its closing through the exported functions, and two flags
 * decide which reports reach the game.
 */
#include "web/WebJavaSide.h"

#include <emscripten.h>

#include <string_view>
#include <variant>

#include "engine/base/Log.h"
#include "engine/services/Platform.h"
#include "kit/PluginFacebook.h"
#include "platform/LocalAchievements.h"
#include "platform/TolmekMediationSDK.h"
#include "web/WebPage.h"

namespace web {

namespace {

constexpr const char* kLogTag = "java";

WebJavaSide* gSide = nullptr;

// Reads the first argument alone; a missing one, or one of another type, gives 0.
int intArgument(const std::vector<JavaCall::Argument>& arguments) {
    const int* number = arguments.empty() ? nullptr : std::get_if<int>(&arguments.front());
    return number ? *number : 0;
}

// Copies the view into a string of its own, because the script bridges need the terminating zero
// that a string_view does not promise.
std::string textArgument(const std::vector<JavaCall::Argument>& arguments) {
    const std::string_view* text =
        arguments.empty() ? nullptr : std::get_if<std::string_view>(&arguments.front());
    return text ? std::string(*text) : std::string();
}

}  // namespace

// The page's script (web/java-side.js) shows what these hand it.
EM_JS(int, web_browser_is_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, web_java_show_video, (int seconds), { Module.javaSide.showVideo(seconds); });
EM_JS(void, web_java_show_no_video, (), { Module.javaSide.showNoVideo(); });
EM_JS(void, web_java_note, (const char* text), { Module.javaSide.note(UTF8ToString(text)); });
EM_JS(void, web_java_show_leaderboard, (), { Module.javaSide.showLeaderboard(); });
EM_JS(void, web_java_add_score, (int score), { Module.javaSide.submitScore(score); });
EM_JS(void, web_java_unlock, (int id, const char* name), { Module.javaSide.unlock(id, UTF8ToString(name)); });
EM_JS(void, web_java_show_achievements, (const char* names),
      { Module.javaSide.showAchievements(UTF8ToString(names)); });
EM_JS(void, web_java_share, (const char* text), { Module.javaSide.share(UTF8ToString(text)); });
EM_JS(void, web_java_open_address, (const char* url), { Module.javaSide.openAddress(UTF8ToString(url)); });

WebJavaSide::WebJavaSide(WebPage& page) : _page(page) {
    gSide = this;
    LocalJavaSide::install(this);
    kit::PluginFacebook::setDisplay(this);
    engine::Platform::setOpenURLHandler([](const std::string& url) {
        web_java_open_address(url.c_str());
        return true;
    });
}

// Takes back each hook the constructor set, so that no handler is left pointing at a destroyed
// object.
WebJavaSide::~WebJavaSide() {
    engine::Platform::setOpenURLHandler(nullptr);
    kit::PluginFacebook::setDisplay(nullptr);
    LocalJavaSide::install(nullptr);
    if (gSide == this) gSide = nullptr;
}

WebJavaSide* WebJavaSide::live() { return gSide; }

bool WebJavaSide::answerBoolean(const JavaCall::Method& method) {
    const std::string_view name = method.name;
    // These two names are caught before the stored answers, so they follow the connection at the
    // moment of the query.
    if (name == "isConnectedToNetwork" || name == "isVideoAvailable") return web_browser_is_online() != 0;
    return _answers.boolean(method);
}

// Dispatch goes by method name alone; the class name is used just for the log line of an unmatched
// call.
void WebJavaSide::call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) {
    const std::string_view name = method.name;
    if (name == "showVideo") {
        showVideo();
    } else if (name == "showAlert") {
        web_java_show_no_video();
    } else if (name == "accessPermission") {
        web_java_note("Permissions granted");
    } else if (name == "showLeaderBoard") {
        web_java_show_leaderboard();
    } else if (name == "showAchievement") {
        showAchievements();
    } else if (name == "UpdateLeaderBoardScore") {
        web_java_add_score(intArgument(arguments));
    } else if (name == "unlockAchievement") {
        const int id = intArgument(arguments);
        // The temporary string lives until the end of this statement, and the script copies the
        // text during the call, so the pointer stays valid long enough.
        web_java_unlock(id, LocalAchievements::name(id).c_str());
    } else if (name == "GoogleShareWithMessage") {
        web_java_share(textArgument(arguments).c_str());
    } else {
        engine::Log::write(engine::LogLevel::Debug, kLogTag, "%s.%s", method.className, method.name);
    }
}

void WebJavaSide::showVideo() {
    if (_showingVideo) return;  // one video at a time, as a phone's mediation plays them
    // Both flags are set before the panel opens, so its first report already finds a video in
    // progress with its reward still due.
    _showingVideo = true;
    _rewarded = false;
    _page.setCovered(true);
    web_java_show_video(kVideoSeconds);
}

void WebJavaSide::showAchievements() {
    std::string names;  // one a line, numbered from 1
    // Ids run from 1 to the count inclusive. Two achievements A and B give "A\nB\n"; a count of
    // zero sends an empty string.
    for (int id = 1; id <= LocalAchievements::count(); ++id) names += LocalAchievements::name(id) + "\n";
    web_java_show_achievements(names.c_str());
}

void WebJavaSide::videoPlayed() {
    // A report without a running video, or a second one for the same video, is dropped here, so
    // the game is not rewarded twice.
    if (!_showingVideo || _rewarded) return;  // one reward a video
    _rewarded = true;
    // The JNI entry point is called as a plain C++ function, with null in place of the Java
    // environment and class.
    BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed)(nullptr, nullptr);
}

void WebJavaSide::videoClosed() {
    if (!_showingVideo) return;
    // Cleared before the callback, so a repeated close report stops at the check above.
    _showingVideo = false;
    BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(nullptr, nullptr);
    _page.setCovered(false);
}

void WebJavaSide::showLoginRequest() { web_java_note("Logging in to Facebook..."); }

void WebJavaSide::showLoginAnswer(bool ok, const std::string& message) {
    // The message is used for a failure only. The joined string is a temporary that lasts until
    // the call returns.
    web_java_note(ok ? "Logged in to Facebook." : ("Facebook login failed: " + message).c_str());
}

void WebJavaSide::showShareDialog(const kit::FBShareInfo& info) {
    // Text "Hi" with link "L" is shared as "Hi L"; an empty link adds no trailing space.
    web_java_share((info.text + (info.link.empty() ? "" : " " + info.link)).c_str());
}

}  // namespace web

extern "C" {

// The page's video panel: its countdown ran out, and it was closed (web/java-side.js).
EMSCRIPTEN_KEEPALIVE void brontail_video_played() {
    // A report that arrives when no Java side exists is dropped.
    if (web::WebJavaSide* side = web::WebJavaSide::live()) side->videoPlayed();
}

EMSCRIPTEN_KEEPALIVE void brontail_video_closed() {
    if (web::WebJavaSide* side = web::WebJavaSide::live()) side->videoClosed();
}

}  // extern "C"

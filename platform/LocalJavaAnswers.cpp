/*
 * Holds answers set for Java queries and works out defaults for the rest. find turns a name into a
 * row of kQueries, set and clear change the answer stored for that row, and boolean, integer and
 * text read it for a call. A stored answer counts only when it has the type being asked for;
 * otherwise the default applies.
 */
#include "platform/LocalJavaAnswers.h"

#include <cmath>
#include <ctime>

#include "engine/services/Clock.h"

namespace {

using Kind = LocalJavaAnswers::Kind;

// Each row gives the game's name for a query, the Java method, its class and the kind of answer.
// The Java name must equal the one JNICommunicator passes, because answers are looked up by it.
constexpr LocalJavaAnswers::Query kQueries[] = {
    {"isAnyDeniedPermissionAvailable", "onPermissionDenied", "AppActivity", Kind::Boolean},
    {"isVideoAvailable", "isVideoAvailable", "TolmekMediationSDK", Kind::Boolean},
    {"isConnetToNetwork", "isConnectedToNetwork", "BaseConnection", Kind::Boolean},
    {"getCurDate", "getCurrentDate", "TolmekAnalytics", Kind::Text},
    {"getCurTime", "getCurrentTime", "TolmekAnalytics", Kind::Text},
    {"getAppVersion", "getCurrentAppVersion", "TolmekAnalytics", Kind::Text},
    {"getSessionID", "getCurrentSessionID", "TolmekAnalytics", Kind::Text},
    {"getUserID", "getCurrentUserID", "TolmekAnalytics", Kind::Text},
    {"getLifeTimeSessionNumber", "getCurrentLifeTimeSessionNumber", "TolmekAnalytics", Kind::Int},
    {"getInstallationSouce", "getInstallationSrc", "TolmekAnalytics", Kind::Text},
    {"getAdNetwork", "getADNetwork", "TolmekAnalytics", Kind::Text},
};

// As string_views these compare by characters; two plain C strings would compare by address.
constexpr std::string_view kDateMethod = "getCurrentDate";
constexpr std::string_view kTimeMethod = "getCurrentTime";
constexpr std::string_view kVersionMethod = "getCurrentAppVersion";

// The clock's moment in UTC as `format` (strftime) writes it.
std::string clockText(const char* format) {
    // floor rounds down for negative times too: -0.5 becomes -1, where a plain cast would give 0.
    std::time_t seconds = static_cast<std::time_t>(std::floor(engine::Clock::now()));
    std::tm parts{};
    char text[32] = {};
    // gmtime_r fills our own struct rather than a shared one, and gives null when the year cannot
    // be represented.
    if (gmtime_r(&seconds, &parts) == nullptr) return {};
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

}  // namespace

std::span<const LocalJavaAnswers::Query> LocalJavaAnswers::queries() { return kQueries; }

// Accepts either name, so "isConnetToNetwork" and "isConnectedToNetwork" give the same row. The
// pointer leads into the constant table and stays valid; an unknown name gives null.
const LocalJavaAnswers::Query* LocalJavaAnswers::find(std::string_view name) {
    for (const Query& query : kQueries)
        if (name == query.operation || name == query.javaMethod) return &query;
    return nullptr;
}

// Replaces an earlier answer. The type is not compared with the query's kind here; a mismatch
// makes the readers fall back to their default.
void LocalJavaAnswers::set(const Query& query, Answer answer) {
    _answers[query.javaMethod] = std::move(answer);
}

void LocalJavaAnswers::clear(const Query& query) { _answers.erase(query.javaMethod); }

// Only the method name is the key, not the class. The pointer must not be kept across a set or
// clear of the same query.
const LocalJavaAnswers::Answer* LocalJavaAnswers::setAnswer(const JavaCall::Method& method) const {
    auto found = _answers.find(method.name);
    return found == _answers.end() ? nullptr : &found->second;
}

bool LocalJavaAnswers::boolean(const JavaCall::Method& method) const {
    const Answer* answer = setAnswer(method);
    const bool* flag = answer ? std::get_if<bool>(answer) : nullptr;
    return flag && *flag;
}

int LocalJavaAnswers::integer(const JavaCall::Method& method) const {
    const Answer* answer = setAnswer(method);
    if (const int* number = answer ? std::get_if<int>(answer) : nullptr) return *number;
    // Without a stored int, a name in the table gives the fresh session number and any other name
    // gives 0.
    return find(method.name) ? kFreshSessionNumber : 0;
}

// A stored text comes first, even an empty one, so setting "" also overrides the clock and the
// version. Queries without a default of their own, such as the user ID, give "".
std::string LocalJavaAnswers::text(const JavaCall::Method& method) const {
    const Answer* answer = setAnswer(method);
    if (const std::string* text = answer ? std::get_if<std::string>(answer) : nullptr) return *text;
    if (method.name == kDateMethod) return clockText("%Y-%m-%d");
    if (method.name == kTimeMethod) return clockText("%H:%M:%S");
    if (method.name == kVersionMethod) return kAppVersion;
    return {};
}

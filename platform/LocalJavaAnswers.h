// LocalJavaAnswers: what the bridge's queries answer on a local Java side (LocalJavaSide.h).
//
// Every query of the bridge is listed once, under its bridge operation and its Java method
// (`isConnetToNetwork` is BaseConnection's "isConnectedToNetwork"); either name finds it.
// Until an answer is set, each gives what a freshly installed phone that is offline gives:
// no video, no network, no denied permission, the device's date ("YYYY-MM-DD") and time
// ("HH:MM:SS", both UTC, read from engine::Clock so a manual clock makes them repeatable),
// the app's version kAppVersion, session number 1, and "" for the identifiers, the
// installation source and the ad network (offline, the analytics service has handed out none).
// Main thread only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/JavaCall.h"

class LocalJavaAnswers {
public:
    enum class Kind { Boolean, Int, Text };
    struct Query {
        const char* operation;   // the bridge's name, e.g. "isConnetToNetwork"
        const char* javaMethod;  // the Java method's, e.g. "isConnectedToNetwork"
        const char* javaClass;   // its class in the app's package, e.g. "BaseConnection"
        Kind kind;
    };
    using Answer = std::variant<bool, int, std::string>;

    static constexpr const char* kAppVersion = "1.0";
    static constexpr int kFreshSessionNumber = 1;

    // Every query, in the bridge's order.
    static std::span<const Query> queries();
    // The query called `name` (operation or Java method); null when there is none.
    static const Query* find(std::string_view name);

    // From now on `query` answers `answer` (of the query's kind).
    void set(const Query& query, Answer answer);
    // Back to the fresh-phone answer.
    void clear(const Query& query);

    bool boolean(const JavaCall::Method& method) const;
    int integer(const JavaCall::Method& method) const;
    std::string text(const JavaCall::Method& method) const;

private:
    const Answer* setAnswer(const JavaCall::Method& method) const;

    std::unordered_map<std::string, Answer> _answers;  // by Java method
};

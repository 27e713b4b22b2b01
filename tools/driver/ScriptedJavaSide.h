// ScriptedJavaSide: the driver's Java side (a LocalJavaSide), answering as the script says.
//
// Queries answer what `java NAME VALUE` set (LocalJavaAnswers: a fresh offline phone until
// then). Every void call the game makes into Java (showing a video, the leaderboard or the
// achievements, a share, the permission request, the no-video alert, the analytics events,
// the leaderboard score, an achievement) is kept with its arguments until `take`, which the
// state line lists under "java". Queries are not kept: every analytics event reads several.
// Nothing is played back by itself: the script's video-finished and video-closed are the
// Java side's callbacks. Installed while it lives.
// Handed another side (the desktop window's own, while a session is recorded), it keeps the
// calls all the same and then hands each on, and that side answers the queries (the `java`
// lines then set nothing that answers); when it goes, that side is installed again.
// Main thread only.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/LocalJavaAnswers.h"
#include "platform/LocalJavaSide.h"

namespace driver {

class JsonWriter;

// One call into Java: "Class.method" and its arguments.
struct JavaCallRecord {
    std::string method;
    std::vector<std::variant<int, std::string>> arguments;
};

class ScriptedJavaSide : public LocalJavaSide {
public:
    // At most this many calls are kept between two takes (the oldest go first).
    static constexpr std::size_t kMaxKeptCalls = 10000;

    // `handedTo` (not owned; null: none) must outlive this object.
    explicit ScriptedJavaSide(LocalJavaSide* handedTo = nullptr);
    ~ScriptedJavaSide() override;
    ScriptedJavaSide(const ScriptedJavaSide&) = delete;
    ScriptedJavaSide& operator=(const ScriptedJavaSide&) = delete;

    LocalJavaAnswers& answers() { return _answers; }
    // The calls since the last take, oldest first; the list is emptied.
    std::vector<JavaCallRecord> take();

    void call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) override;
    bool answerBoolean(const JavaCall::Method& method) override {
        return _handedTo ? _handedTo->answerBoolean(method) : _answers.boolean(method);
    }
    int answerInt(const JavaCall::Method& method) override {
        return _handedTo ? _handedTo->answerInt(method) : _answers.integer(method);
    }
    std::string answerText(const JavaCall::Method& method) override {
        return _handedTo ? _handedTo->answerText(method) : _answers.text(method);
    }

private:
    LocalJavaSide* _handedTo;  // non-owning, may be null
    LocalJavaAnswers _answers;
    std::vector<JavaCallRecord> _calls;
};

// The "java" array of a state line: {"method": "Class.method", "arguments": [...]} each.
void writeJavaCalls(JsonWriter& json, const std::vector<JavaCallRecord>& calls);

}  // namespace driver

/*
 * Stands in as the installed Java side for as long as the object lives, keeping a copy of each
 * call for the state line. A call is recorded first and then passed to the other side, if there is
 * one; take empties the record, and writeJavaCalls turns what it returned into JSON.
 */
#include "tools/driver/ScriptedJavaSide.h"

#include <utility>

#include "tools/driver/JsonWriter.h"

namespace driver {

ScriptedJavaSide::ScriptedJavaSide(LocalJavaSide* handedTo) : _handedTo(handedTo) {
    LocalJavaSide::install(this);
}

ScriptedJavaSide::~ScriptedJavaSide() { LocalJavaSide::install(_handedTo); }

std::vector<JavaCallRecord> ScriptedJavaSide::take() { return std::exchange(_calls, {}); }

void ScriptedJavaSide::call(const JavaCall::Method& method,
                            const std::vector<JavaCall::Argument>& arguments) {
    // Room is made before adding, so the list never exceeds the limit: with 10000 kept, the next
    // call pushes out the oldest.
    if (_calls.size() >= kMaxKeptCalls) _calls.erase(_calls.begin());
    JavaCallRecord& record = _calls.emplace_back();
    record.method = std::string(method.className) + "." + method.name;
    for (const JavaCall::Argument& argument : arguments) {
        if (const int* number = std::get_if<int>(&argument))
            record.arguments.emplace_back(*number);
        else
            record.arguments.emplace_back(std::string(std::get<std::string_view>(argument)));
    }
    if (_handedTo) _handedTo->call(method, arguments);
}

void writeJavaCalls(JsonWriter& json, const std::vector<JavaCallRecord>& calls) {
    json.beginArray();
    for (const JavaCallRecord& call : calls) {
        json.beginObject().field("method", call.method);
        json.key("arguments").beginArray();
        for (const auto& argument : call.arguments)
            std::visit([&](const auto& v) { json.value(v); }, argument);
        json.endArray().endObject();
    }
    json.endArray();
}

}  // namespace driver

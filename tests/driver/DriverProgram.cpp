/*
 * Runs the driver program through the shell, collects its exit status and output, and searches the
 * JSON it prints. Both public ways of running go through `start`, which names each run's files in
 * the shared folder after a run counter; `run` then parses the output line by line. The free
 * functions walk the parsed values and hand back references or pointers into them, so the result
 * must outlive what they return.
 */
#include "tests/driver/DriverProgram.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/ui/JsonReader.h"
#include "tests/support/PatternOverride.h"

namespace {

// `text` as one word of a POSIX shell command.
std::string shellWord(const std::string& text) {
    // Single quotes switch off every special character but cannot hold a quote themselves, so each
    // one closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace

DriverResult DriverProgram::runForText(const std::vector<std::string>& arguments) {
    return start(arguments, {});
}

DriverResult DriverProgram::run(const std::vector<std::string>& arguments,
                                const std::optional<std::string>& script) {
    DriverResult result = start(arguments, script);
    std::istringstream lines(result.out);
    std::string line;
    while (std::getline(lines, line)) {
        engine::Value value;
        std::string error;
        EXPECT_TRUE(engine::JsonReader::parse(line, value, error)) << "not JSON: " << line << ": " << error;
        // A line that fails to parse is still added after the failure is reported, so `lines`
        // keeps the same indexes as the output.
        result.lines.push_back(std::move(value));
    }
    return result;
}

DriverResult DriverProgram::start(const std::vector<std::string>& arguments,
                                  const std::optional<std::string>& script) {
    std::string run = "run" + std::to_string(++_runs);
    std::string command;
    // Names go in unquoted, as the shell would not take a quoted name for an assignment; they must
    // be plain identifiers.
    for (const auto& [name, value] : _environment) command += name + "=" + shellWord(value) + " ";
    command += shellWord(BRONTAIL_DRIVER_PROGRAM);
#ifdef BRONTAIL_PROGRAM_EMULATOR
    // A cross build's driver cannot be started directly; it runs under the tests' emulator.
    if (*BRONTAIL_PROGRAM_EMULATOR) command = BRONTAIL_PROGRAM_EMULATOR " " + command;
#endif
    for (const std::string& argument : arguments) command += " " + shellWord(argument);
    // Without a folder of the caller's choosing, each run gets its own, so no saved state carries
    // over between runs.
    if (std::find(arguments.begin(), arguments.end(), "--data") == arguments.end())
        command += " --data " + shellWord(_folder.file(run + "-data"));
    if (script) command += " --script " + shellWord(_folder.write(run + ".script", *script));
    command += " </dev/null >" + shellWord(_folder.file(run + ".out")) + " 2>" +
               shellWord(_folder.file(run + ".err"));

    DriverResult result;
    int status = std::system(command.c_str());
    // If the shell could not start or the command was ended by a signal, `exitStatus` keeps its
    // initial value.
    if (status != -1 && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    result.out = _folder.read(run + ".out");
    result.err = _folder.read(run + ".err");
    return result;
}

std::string DriverProgram::dataFolderWithPatterns(const std::string& name,
                                                  const std::string& topRightCode) const {
    return dataFolderWithPatterns(name, {{"TopRight", topRightCode}});
}

std::string DriverProgram::dataFolderWithPatterns(const std::string& name,
                                                  const std::map<std::string, std::string>& codes) const {
    _folder.write(name + "/PatternDetails.plist", testsupport::patternOverrideXml(codes));
    return _folder.file(name);
}

const engine::Value& at(const engine::Value& object, const std::string& path) {
    const engine::Value* value = &object;
    std::size_t start = 0;
    // The `<=` lets the last key through: for "a.b" the starts are 0 and 2, then 4 ends the loop.
    // An empty path looks up one empty key.
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string::npos) dot = path.size();
        value = &value->find(path.substr(start, dot - start));
        start = dot + 1;
    }
    return *value;
}

// Overlapping matches count, as the search resumes one character on: "aa" is found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t found = text.find(part); found != std::string::npos; found = text.find(part, found + 1))
        ++count;
    return count;
}

std::size_t eventsSent(const engine::Value& state, const std::vector<std::string>& parts) {
    std::size_t count = 0;
    for (const engine::Value& event : at(state, "analytics").asValueVector()) {
        const std::string& attributes = event.asString();
        auto holds = [&](const std::string& part) { return attributes.find(part) != std::string::npos; };
        // Parts match as substrings in any order; with no parts, every event counts.
        if (std::all_of(parts.begin(), parts.end(), holds)) ++count;
    }
    return count;
}

namespace {

void collectNodesWith(const engine::Value& node, const std::string& key, const std::string& value,
                      std::vector<const engine::Value*>& found) {
    const engine::Value& held = node.find(key);
    // The type is checked first, so a number never matches its text. Matching nodes are searched
    // below as well, parents listed before children.
    if (held.getType() == engine::Value::Type::String && held.asString() == value) found.push_back(&node);
    for (const engine::Value& child : node.find("children").asValueVector())
        collectNodesWith(child, key, value, found);
}

}  // namespace

std::vector<const engine::Value*> nodesWith(const engine::Value& tree, const std::string& key,
                                            const std::string& value) {
    std::vector<const engine::Value*> found;
    if (!tree.isNull()) collectNodesWith(tree, key, value, found);
    return found;
}

bool showsText(const engine::Value& tree, const std::string& text) {
    // The whole text must be equal; a node that merely contains it does not count.
    return !nodesWith(tree, "text", text).empty();
}

// The driver's `java NAME VALUE` line: what one of the Java side's queries answers from now on.
//
// NAME is a query of LocalJavaAnswers, by the bridge's name (`isConnetToNetwork`) or the Java
// method's (`isConnectedToNetwork`). VALUE has the query's kind: `true` or `false`; a whole
// number; a text, either one word or a "quoted" text that may hold blanks and '#' (inside it
// \" is a quote and \\ a backslash; no other escape). After VALUE only blanks or a comment.
#pragma once

#include <string>
#include <string_view>

#include "tools/driver/ScriptCommand.h"

namespace driver {

// Parses a whole line whose first word is "java".
ParsedLine parseJavaCommand(std::string_view line);
// The line that sets `query`'s answer to `answer` (a text always quoted), which parses back to
// the same answer.
std::string javaCommandLine(const LocalJavaAnswers::Query& query, const LocalJavaAnswers::Answer& answer);

}  // namespace driver

// StateReport: the driver's `state` line.
//
// One JSON object:
//   "frame", "time"   frames stepped and simulated seconds so far; "animating" whether the
//                     frame loop runs (false while in the background);
//   "scene"           the running scene's class (sceneClassName), or null;
//   "registry"        every field of the registry (`gameScene` only as whether it is set: it
//                     may point at a run scene that is gone, so it is never followed);
//   "settings"        every key the settings store holds, with its value;
//   "analytics"       the attribute strings of the analytics events sent since the previous
//                     state line, oldest first (see SentAnalytics.h);
//   "java"            the calls the game made into the Java side since the previous state
//                     line, oldest first, each {"method": "Class.method", "arguments": [...]}
//                     (see ScriptedJavaSide.h);
//   "run"             while a run scene is on the stage: see RunReport.h.
//   "menu"            while the home scene or the shop runs: see MenuReport.h.
#pragma once

#include <string>
#include <vector>

#include "tools/driver/ScriptedJavaSide.h"

namespace driver {

class JsonWriter;

// The whole state line; `analytics` are the events sent and `javaCalls` the calls into Java
// made since the previous one.
std::string stateLine(const std::vector<std::string>& analytics,
                      const std::vector<JavaCallRecord>& javaCalls = {});

// The parts, for tests and other reports.
void writeRegistry(JsonWriter& json);
void writeSettings(JsonWriter& json);

}  // namespace driver

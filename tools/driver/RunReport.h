// RunReport: the "run" part of the driver's state line, present while a run scene is on the
// stage (a QZGameScene among the running scene's children).
//
//   "run": {
//     "gameManager": the game manager's fields (score, screens, progress, pattern state),
//     "wallSpeed":   points per frame the walls move,
//     "hero":        the hero's flags and position (parent space and world),
//     "ui":          the UI manager's flags and counters,
//     "tutorial":    the tutorial manager's flags, whether its overlay shows and the overlay's
//                    text (null without an overlay: a run that is not a tutorial run)
//   }
// The run is found on the stage, never through the registry's `gameScene` (which outlives
// its scene).
#pragma once

namespace engine {
class Scene;
}

namespace driver {

class JsonWriter;

// Writes the "run" key and object when a run scene is on the stage; nothing otherwise.
void writeRunIfAny(JsonWriter& json, engine::Scene& runningScene);

}  // namespace driver

// MenuReport: the "menu" part of the driver's state line, present while the home scene or the
// shop is on the stage.
//
//   "menu": {
//     "home": the home scene's flags (video pending, the three popups, the games-services guard)
//   } or {
//     "shop": per power-up its level, next cost, buy button and watch-ad button; the free-hearts
//             video and popup flags; the scroll position and whether the arrow points left
//   }
#pragma once

namespace engine {
class Scene;
}

namespace driver {

class JsonWriter;

// Writes the "menu" key and object when a home scene or a shop is running; nothing otherwise.
void writeMenuIfAny(JsonWriter& json, engine::Scene& runningScene);

}  // namespace driver

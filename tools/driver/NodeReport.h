// NodeReport: the scene graph as the driver prints it.
//
// A node's class is its dynamic type, demangled ("engine::Sprite", "QZGameScene"), so every
// scene and node names its class without code of its own. A subtree is an object with the
// class, position (in the parent's space), world position (of the anchor), content size,
// tag, name, visibility, local z-order, a label's text, a sprite's frame name (when it shows a
// frame of a sprite sheet under the content root) and the children in their local z-order.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace driver {

class JsonWriter;

// The demangled class name of `node`'s dynamic type.
std::string classNameOf(const engine::Node& node);

// The class a state line reports for the running scene: a plain engine scene that wraps one
// screen layer (what every `createScene()` returns) reports that layer's class.
std::string sceneClassName(const engine::Node& scene);

// The name of the sheet frame `sprite` shows, or "" (no frame, or one of no sheet: an image file).
std::string frameNameOf(const engine::Sprite& sprite);

// The first node, depth first from `root` (itself included), with `tag` or else `name`.
engine::Node* findNode(engine::Node& root, std::optional<int> tag, const std::string& name);

// Writes `node` and its whole subtree (sorting children that wait for their sort).
void writeSubtree(JsonWriter& json, engine::Node& node);

}  // namespace driver

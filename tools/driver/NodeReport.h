// NodeReport: the scene graph as the driver prints it.
//
// A node's class is its dynamic type, demangled ("engine::Sprite", "QZGameScene"), so every
// scene and node names its class without code of its own. A subtree is an object with the
// class, position (in the parent's space), world position (of the anchor), content size,
// tag, name, visibility, a label's text and the children in their local z-order.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace driver {

class JsonWriter;

// The demangled class name of `node`'s dynamic type.
std::string classNameOf(const engine::Node& node);

// The class a state line reports for the running scene: a plain engine scene that wraps one
// screen layer (what every `createScene()` returns) reports that layer's class.
std::string sceneClassName(const engine::Node& scene);

// The first node, depth first from `root` (itself included), with `tag` or else `name`.
engine::Node* findNode(engine::Node& root, std::optional<int> tag, const std::string& name);

// Writes `node` and its whole subtree (sorting children that wait for their sort).
void writeSubtree(JsonWriter& json, engine::Node& node);

}  // namespace driver

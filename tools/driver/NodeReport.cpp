#include "tools/driver/NodeReport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "tools/driver/JsonWriter.h"

namespace driver {

std::string classNameOf(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string sceneClassName(const engine::Node& scene) {
    bool plainScene = typeid(scene) == typeid(engine::Scene);
    if (plainScene && !scene.getChildren().empty()) return classNameOf(*scene.getChildren().front());
    return classNameOf(scene);
}

engine::Node* findNode(engine::Node& root, std::optional<int> tag, const std::string& name) {
    bool matches = tag ? root.getTag() == *tag : root.getName() == name;
    if (matches) return &root;
    for (engine::Node* child : root.getChildren())
        if (engine::Node* found = findNode(*child, tag, name)) return found;
    return nullptr;
}

void writeSubtree(JsonWriter& json, engine::Node& node) {
    node.sortAllChildren();  // children in drawing order, as the next frame would sort them
    engine::Vec2 world = node.convertToWorldSpace(node.getAnchorPointInPoints());
    json.beginObject();
    json.field("class", classNameOf(node));
    json.field("tag", node.getTag());
    json.field("name", node.getName());
    json.key("position")
        .beginObject()
        .field("x", node.getPositionX())
        .field("y", node.getPositionY())
        .endObject();
    json.key("world").beginObject().field("x", world.x).field("y", world.y).endObject();
    json.key("size")
        .beginObject()
        .field("width", node.getContentSize().width)
        .field("height", node.getContentSize().height)
        .endObject();
    json.field("visible", node.isVisible());
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) json.field("text", label->getString());
    json.key("children").beginArray();
    for (engine::Node* child : node.getChildren()) writeSubtree(json, *child);
    json.endArray();
    json.endObject();
}

}  // namespace driver

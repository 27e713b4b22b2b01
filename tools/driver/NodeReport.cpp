/*
 * Looks up nodes in the live scene graph and writes them as JSON. `writeSubtree` recurses from a
 * node through its children, taking the class from `classNameOf` and a sprite's frame from
 * `frameNameOf`. The latter tries the names that `sheetFrameNames` gathered from disk against the
 * frame cache. That list is kept per root for the life of the process, so sheets added later go
 * unnoticed. Writing also sorts children, so it changes the order a later `findNode` walks.
 */
#include "tools/driver/NodeReport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tools/driver/JsonWriter.h"

namespace fs = std::filesystem;

namespace driver {

namespace {

// The frame names of every sprite sheet (a property list with a "frames" dict) under `root`,
// read once per root: the frame cache finds frames by name but cannot name a frame.
const std::vector<std::string>& sheetFrameNames(const std::string& root) {
    static std::map<std::string, std::vector<std::string>> namesByRoot;
    auto known = namesByRoot.find(root);
    if (known != namesByRoot.end()) return known->second;
    // The entry exists before the scan, so a root that cannot be read is remembered as an empty
    // list and not scanned again. Map entries do not move, which keeps returned references valid
    // when other roots are added.
    std::vector<std::string>& names = namesByRoot[root];
    std::error_code failed;
    // The error code overloads keep the directory walk from throwing; the first failure ends it,
    // and the names found so far stay.
    for (fs::recursive_directory_iterator file(root, failed), end; !failed && file != end;
         file.increment(failed)) {
        if (file->path().extension() != ".plist") continue;
        engine::ValueMap sheet = engine::FileUtils::shared().getValueMapFromFile(file->path().string());
        auto frames = sheet.find("frames");
        if (frames == sheet.end() || frames->second.getType() != engine::Value::Type::Map) continue;
        for (const auto& entry : frames->second.asValueMap()) names.push_back(entry.first);
    }
    return names;
}

}  // namespace

std::string classNameOf(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // `__cxa_demangle` allocates its result with malloc, hence `free` as the deleter. If it fails,
    // the mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string sceneClassName(const engine::Node& scene) {
    // An exact type comparison: a class derived from Scene reports its own name, and so does a
    // plain scene without children.
    bool plainScene = typeid(scene) == typeid(engine::Scene);
    if (plainScene && !scene.getChildren().empty()) return classNameOf(*scene.getChildren().front());
    return classNameOf(scene);
}

std::string frameNameOf(const engine::Sprite& sprite) {
    const engine::SpriteFrame* shown = sprite.getSpriteFrame();
    if (shown == nullptr) return {};
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (const std::string& name : sheetFrameNames(engine::FileUtils::shared().getResourceRoot()))
        if (cache.getSpriteFrameByName(name) == shown) return name;
    return {};
}

engine::Node* findNode(engine::Node& root, std::optional<int> tag, const std::string& name) {
    // A given tag decides alone, and `name` is then ignored.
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
    json.key("anchor")
        .beginObject()
        .field("x", node.getAnchorPoint().x)
        .field("y", node.getAnchorPoint().y)
        .endObject();
    // The content rect through this node's and its parents' transforms: world design points.
    engine::Rect box = engine::Rect(0.0f, 0.0f, node.getContentSize().width, node.getContentSize().height);
    box = node.getNodeToWorldTransform().applyToRect(box);
    json.key("box")
        .beginObject()
        .field("x", box.origin.x)
        .field("y", box.origin.y)
        .field("width", box.size.width)
        .field("height", box.size.height)
        .endObject();
    json.field("visible", node.isVisible());
    json.field("zOrder", node.getLocalZOrder());
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        // This tries the sheet names one by one for each sprite, so the cost of a tree grows with
        // sprites times frames. The key is left out when no name fits.
        std::string frame = frameNameOf(*sprite);
        if (!frame.empty()) json.field("frame", frame);
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) json.field("text", label->getString());
    json.key("children").beginArray();
    for (engine::Node* child : node.getChildren()) writeSubtree(json, *child);
    json.endArray();
    json.endObject();
}

}  // namespace driver

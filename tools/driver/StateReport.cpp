/*
 * Builds one JSON object from the director, the registry and the settings store and returns it as
 * text. stateLine opens the object and hands the same JsonWriter to each part in turn, and each
 * part goes on where the one before it stopped. The order of those calls is therefore the key
 * order of the line, and moving one changes the hash of an unchanged game. The registry and
 * settings parts write a bare object, so whoever nests them must write the key first.
 */
#include "tools/driver/StateReport.h"

#include "app/QZMainDataManager.h"
#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "tools/driver/JsonWriter.h"
#include "tools/driver/MenuReport.h"
#include "tools/driver/NodeReport.h"
#include "tools/driver/RunReport.h"

namespace driver {

namespace {

// Writes exactly one JSON value, because the caller has already written the key. Float shares the
// double branch so that both print by one rule, and a type outside the list becomes null rather
// than leaving the key with no value.
void writeStoredValue(JsonWriter& json, const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::Boolean: json.value(value.asBool()); return;
        case engine::Value::Type::Integer: json.value(value.asInt()); return;
        case engine::Value::Type::Float:
        case engine::Value::Type::Double: json.value(value.asDouble()); return;
        case engine::Value::Type::String: json.value(value.asString()); return;
        default: json.null(); return;  // the store holds scalars only
    }
}

}  // namespace

// The fields are listed by hand: one added to QZMainDataManager stays out of the state line, and
// so out of the hash, until it is added here too.
void writeRegistry(JsonWriter& json) {
    const QZMainDataManager& registry = *QZMainDataManager::sharedManager();
    json.beginObject()
        .field("gameScene", registry.gameScene != nullptr)
        .field("tutorialNum", registry.tutorialNum)
        .field("isSplashScreenShowing", registry.isSplashScreenShowing)
        .field("wingsFlapSoundId", registry.wingsFlapSoundId)
        .field("superFlyMeterSoundId", registry.superFlyMeterSoundId)
        .field("diamondSoundLocked", registry.diamondSoundLocked)
        .field("obstacleTypeOfDeath", registry.obstacleTypeOfDeath)
        .field("patternNumber", registry.patternNumber)
        .field("previousSceneName", registry.previousSceneName)
        .field("isHomeSceneShowing", registry.isHomeSceneShowing)
        .field("isGameSceneShowing", registry.isGameSceneShowing)
        .field("runStartTime", registry.runStartTime)
        .field("shouldCheckPermissions", registry.shouldCheckPermissions)
        .endObject();
}

void writeSettings(JsonWriter& json) {
    json.beginObject();
    // Nothing is sorted here, so the keys come out in the order values() yields them and the line
    // is only as stable as that order.
    for (const auto& [key, value] : engine::SettingsStore::shared().values()) {
        json.key(key);
        writeStoredValue(json, value);
    }
    json.endObject();
}

// The screen: its pixels, the design points' scale on it and the part of the design space it
// shows (what a scene lays out for).
static void writeView(JsonWriter& json, const engine::Director& director) {
    const engine::DesignResolution& fit = director.getDesignResolution();
    json.key("view").beginObject();
    json.key("frame")
        .beginArray()
        .value(fit.getFrameSize().width)
        .value(fit.getFrameSize().height)
        .endArray();
    // Only the X scale is written, so a fit with a different vertical scale would not show in the
    // line.
    json.field("scale", fit.getScaleX());
    json.key("visibleOrigin")
        .beginObject()
        .field("x", fit.getShownRect().origin.x)
        .field("y", fit.getShownRect().origin.y)
        .endObject();
    json.key("visibleSize")
        .beginObject()
        .field("width", fit.getShownRect().size.width)
        .field("height", fit.getShownRect().size.height)
        .endObject();
    json.endObject();
}

// Both lists are printed whole and nothing is remembered between calls, so the caller decides what
// span of the game they cover.
std::string stateLine(const std::vector<std::string>& analytics,
                      const std::vector<JavaCallRecord>& javaCalls) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    JsonWriter json;
    json.beginObject();
    json.field("frame", static_cast<unsigned long long>(director->getTotalFrames()));
    json.field("time", director->getTotalTime());
    json.field("animating", director->isAnimating());
    writeView(json, *director);
    json.key("scene");
    if (scene)
        json.value(sceneClassName(*scene));
    else
        json.null();
    json.key("registry");
    writeRegistry(json);
    json.key("settings");
    writeSettings(json);
    json.key("analytics").beginArray();
    for (const std::string& event : analytics) json.value(event);
    json.endArray();
    json.key("java");
    writeJavaCalls(json, javaCalls);
    // Unlike "scene", which turns to null, these parts are skipped when no scene runs, so a reader
    // must treat their keys as optional. They add to the object that is still open and have to
    // come before endObject.
    if (scene) writeRunIfAny(json, *scene);
    if (scene) writeMenuIfAny(json, *scene);
    json.endObject();
    return json.text();
}

}  // namespace driver

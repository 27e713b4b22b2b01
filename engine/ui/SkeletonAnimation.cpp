#include "engine/ui/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/JsonReader.h"

namespace engine {
namespace {

constexpr std::size_t kMaxSkeletonBytes = 1024u * 1024u;
// A huge frame time on a short loop must not flood the listener.
constexpr int kMaxCompletionsPerUpdate = 16;

bool parseColor(const std::string& text, Color3B& out) {
    unsigned r = 0, g = 0, b = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3)
        return false;
    out = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    return true;
}

bool isNumber(const Value& v) {
    return v.getType() == Value::Type::Double || v.getType() == Value::Type::Integer ||
           v.getType() == Value::Type::Float;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale) {
    auto* s = new SkeletonAnimation();
    return finishCreate(s, s->initWithJsonFile(jsonFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale) {
    if (!Node::init()) return false;
    _jsonFile = jsonFile;
    _scale = scale;
    if (!FileUtils::shared().isFileExist(atlasFile)) {
        Log::error("SkeletonAnimation: missing atlas file \"%s\"", atlasFile.c_str());
        return true;
    }
    if (!loadSkeleton(jsonFile)) return true;
    _empty = false;
    scheduleUpdate();
    return true;
}

bool SkeletonAnimation::loadSkeleton(const std::string& jsonFile) {
    if (!FileUtils::shared().isFileExist(jsonFile)) {
        Log::error("SkeletonAnimation: missing skeleton file \"%s\"", jsonFile.c_str());
        return false;
    }
    Value root;
    std::string error;
    std::string text = FileUtils::shared().getStringFromFile(jsonFile, kMaxSkeletonBytes);
    if (!JsonReader::parse(text, root, error)) {
        Log::error("SkeletonAnimation: malformed skeleton file \"%s\": %s", jsonFile.c_str(), error.c_str());
        return false;
    }
    const Value& skeleton = root.find("skeleton");
    float width = skeleton.find("width").asFloat();
    float height = skeleton.find("height").asFloat();
    const Value& animations = root.find("animations");
    if (!(width > 0) || !(height > 0) || animations.getType() != Value::Type::Map) {
        Log::error("SkeletonAnimation: skeleton file \"%s\" lacks its size or its animations",
                   jsonFile.c_str());
        return false;
    }
    for (const auto& [name, animation] : animations.asValueMap()) {
        float duration = std::max(0.0f, animation.find("duration").asFloat());
        _durations[name] = std::isfinite(duration) ? duration : 0.0f;
        _names.push_back(name);
    }
    const Value& x = skeleton.find("x");
    const Value& y = skeleton.find("y");
    float originX = isNumber(x) ? x.asFloat() : -width / 2;
    float originY = isNumber(y) ? y.asFloat() : 0.0f;
    parseColor(skeleton.find("color").asString(), _placeholderColor);
    setContentSize(Size(width * _scale, height * _scale));
    Node::setAnchorPoint(Vec2(-originX / width, -originY / height));
    return true;
}

void SkeletonAnimation::setAnchorPoint(const Vec2& anchor) {
    if (_empty) Node::setAnchorPoint(anchor);
}

bool SkeletonAnimation::knownOrLog(const std::string& name) const {
    if (_empty) return false;
    if (hasAnimation(name)) return true;
    Log::error("SkeletonAnimation: no animation \"%s\" in \"%s\"", name.c_str(), _jsonFile.c_str());
    return false;
}

SkeletonAnimation::Entry SkeletonAnimation::makeEntry(const std::string& name, bool loop) const {
    Entry entry;
    entry.name = name;
    entry.loop = loop;
    entry.duration = getAnimationDuration(name);
    return entry;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!knownOrLog(name)) return false;
    Track& t = _tracks[track];
    t.current = makeEntry(name, loop);
    t.queue.clear();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!knownOrLog(name)) return false;
    auto it = _tracks.find(track);
    if (it == _tracks.end() || it->second.current.name.empty()) {
        // An empty track starts the entry after its delay: the wait counts as negative time.
        Track& t = _tracks[track];
        t.current = makeEntry(name, loop);
        t.current.time = -std::max(0.0f, delay);
        return true;
    }
    Entry entry = makeEntry(name, loop);
    entry.delay = delay;
    it->second.queue.push_back(entry);
    return true;
}

void SkeletonAnimation::clearTracks() { _tracks.clear(); }

void SkeletonAnimation::clearTrack(int track) { _tracks.erase(track); }

const SkeletonAnimation::Entry* SkeletonAnimation::current(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() || it->second.current.name.empty() ? nullptr : &it->second.current;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const Entry* entry = current(track);
    return entry ? entry->name : std::string();
}

bool SkeletonAnimation::isLooping(int track) const {
    const Entry* entry = current(track);
    return entry && entry->loop;
}

float SkeletonAnimation::getTrackTime(int track) const {
    const Entry* entry = current(track);
    return entry ? std::max(0.0f, entry->time) : 0.0f;
}

float SkeletonAnimation::getAnimationTime(int track) const {
    const Entry* entry = current(track);
    if (!entry || entry->time <= 0.0f) return 0.0f;
    if (entry->duration <= 0.0f) return 0.0f;
    if (entry->loop) return std::fmod(entry->time, entry->duration);
    return std::min(entry->time, entry->duration);
}

bool SkeletonAnimation::isComplete(int track) const {
    const Entry* entry = current(track);
    return entry && entry->completed;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    auto it = _durations.find(name);
    return it == _durations.end() ? 0.0f : it->second;
}

void SkeletonAnimation::update(float dt) {
    Node::update(dt);
    float scaled = std::max(0.0f, dt * _timeScale);
    if (scaled <= 0.0f || _tracks.empty()) return;
    std::vector<std::pair<int, std::string>> completions;
    for (auto& [index, track] : _tracks) {
        Entry& entry = track.current;
        float before = entry.time;
        entry.time += scaled;
        if (entry.time > 0.0f && entry.duration > 0.0f) {
            if (entry.loop) {
                double wraps = std::floor(double(entry.time) / entry.duration) -
                               std::floor(double(std::max(0.0f, before)) / entry.duration);
                int reported =
                    wraps > kMaxCompletionsPerUpdate ? kMaxCompletionsPerUpdate : static_cast<int>(wraps);
                for (int i = 0; i < reported; ++i) completions.emplace_back(index, entry.name);
            } else if (!entry.completed && entry.time >= entry.duration) {
                entry.completed = true;
                completions.emplace_back(index, entry.name);
            }
        } else if (entry.time >= 0.0f && entry.duration <= 0.0f && !entry.loop && !entry.completed) {
            entry.completed = true;
            completions.emplace_back(index, entry.name);
        }
        startQueued(track);
    }
    // Listeners run after the walk: they may set, add or clear animations freely.
    if (_onComplete) {
        CompleteListener listener = _onComplete;
        for (const auto& [track, name] : completions) listener(track, name);
    }
}

void SkeletonAnimation::startQueued(Track& track) {
    while (!track.queue.empty()) {
        const Entry& next = track.queue.front();
        float start = next.delay > 0.0f ? next.delay : track.current.duration + next.delay;
        if (track.current.time < start) return;
        float leftover = track.current.time - std::max(0.0f, start);
        track.current = next;
        track.current.time = leftover;
        track.queue.erase(track.queue.begin());
    }
}

void SkeletonAnimation::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    if (_empty) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Shape;
    command.transform = transform;
    command.rect = Rect(Vec2(), getContentSize());
    command.color = {_placeholderColor.r, _placeholderColor.g, _placeholderColor.b, opacity};
    command.globalZOrder = getGlobalZOrder();
    if (!_tracks.empty()) {
        int track = _tracks.begin()->first;
        const Entry* entry = current(track);
        float duration = entry ? entry->duration : 0.0f;
        float phase = duration > 0.0f ? getAnimationTime(track) / duration : 0.0f;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "@%.3f", static_cast<double>(phase));
        command.text = (entry ? entry->name : std::string()) + buffer;
    }
    list.add(std::move(command));
}

}  // namespace engine

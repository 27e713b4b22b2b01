/*
 * Loads sprite sheets into a table of frames by name, in two stages. readSheet parses the property
 * list into FrameEntry records, finds the texture and checks the rects against it without touching
 * the frame tables; addSpriteFramesWithFile then creates the frames and registers them. The frame
 * table and the per-sheet name sets have to change together, and a name belongs to one sheet at
 * most. The helpers return false with a reason in *error, which addSpriteFramesWithFile turns into
 * a single log line.
 */
#include "engine/content/SpriteFrameCache.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/GeometryStrings.h"
#include "engine/content/PlistReader.h"
#include "engine/content/TextureCache.h"

namespace engine {

namespace {

// One frame as the sheet describes it, before its texture is known.
struct FrameEntry {
    // The entry's key in the "frames" dict, and later the frame's key in the cache.
    std::string name;
    // The size is the upright one even for a rotated frame; fitsTexture swaps it when it needs the
    // area covered in the atlas.
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Keeps the trailing slash so that a file name can be appended directly: "ui/icons.plist" gives
// "ui/", and "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Returns false so that a caller can set the reason and leave in one statement. The error pointer
// is written unconditionally and must not be null.
bool failWith(std::string* error, std::string what) {
    *error = std::move(what);
    return false;
}

bool hasKey(const Value& entry, const char* key) { return !entry.find(key).isNull(); }

// The current layout: "frame" rect string, "offset" point, "rotated", "sourceSize" size.
bool readStringKeyedFrame(const Value& entry, FrameEntry* frame, std::string* error) {
    auto rect = parseRect(entry.find("frame").asString());
    if (!rect) return failWith(error, "frame \"" + frame->name + "\" has a malformed \"frame\" rect");
    frame->rect = *rect;
    if (hasKey(entry, "offset")) {
        auto offset = parsePoint(entry.find("offset").asString());
        if (!offset) return failWith(error, "frame \"" + frame->name + "\" has a malformed \"offset\"");
        frame->offset = *offset;
    }
    frame->rotated = entry.find("rotated").asBool();
    // Without a "sourceSize" the frame counts as untrimmed: its original size is the rect's own.
    frame->originalSize = rect->size;
    if (hasKey(entry, "sourceSize")) {
        auto size = parseSize(entry.find("sourceSize").asString());
        if (!size) return failWith(error, "frame \"" + frame->name + "\" has a malformed \"sourceSize\"");
        frame->originalSize = *size;
    }
    return true;
}

// A number of the older layout, as a float: absent is 0; infinity, NaN or a value beyond
// float range rejects the sheet, as a malformed geometry string does in the current layout.
bool readFrameNumber(const Value& entry, const char* key, const FrameEntry& frame, float* out,
                     std::string* error) {
    // The range is tested while the value is still a double, because converting one beyond float
    // range is undefined. A value of 1e39 is finite as a double but above the float limit of about
    // 3.4e38, so it is rejected.
    double value = entry.find(key).asDouble();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return failWith(error, "frame \"" + frame.name + "\" has a non-finite \"" + key + "\"");
    *out = static_cast<float>(value);
    return true;
}

// The older layout: numbers "x", "y", "width", "height", "offsetX", "offsetY",
// "originalWidth", "originalHeight" (some exporters wrote the original size negative).
bool readNumberKeyedFrame(const Value& entry, FrameEntry* frame, std::string* error) {
    // These four keys are checked first because readFrameNumber reads an absent key as 0 and could
    // not report it. The offset and original size keys may be absent.
    for (const char* key : {"x", "y", "width", "height"})
        if (!hasKey(entry, key))
            return failWith(error, "frame \"" + frame->name + "\" has no \"" + key + "\"");
    float x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, originalWidth = 0,
          originalHeight = 0;
    const std::pair<const char*, float*> numbers[] = {
        {"x", &x},
        {"y", &y},
        {"width", &width},
        {"height", &height},
        {"offsetX", &offsetX},
        {"offsetY", &offsetY},
        {"originalWidth", &originalWidth},
        {"originalHeight", &originalHeight},
    };
    for (const auto& [key, out] : numbers)
        if (!readFrameNumber(entry, key, *frame, out, error)) return false;
    frame->rect = Rect(x, y, width, height);
    frame->offset = Vec2(offsetX, offsetY);
    frame->rotated = entry.find("rotated").asBool();
    // An exported -64 becomes 64. A size that is 0 or absent then falls back to the rect's,
    // separately for width and height.
    originalWidth = std::fabs(originalWidth);
    originalHeight = std::fabs(originalHeight);
    frame->originalSize =
        Size(originalWidth > 0 ? originalWidth : width, originalHeight > 0 ? originalHeight : height);
    return true;
}

// Stops at the first bad entry. Entries read before it stay in *out, so the list is usable only
// after a true result.
bool readFrames(const Value& frames, std::vector<FrameEntry>* out, std::string* error) {
    for (const auto& [name, entry] : frames.asValueMap()) {
        FrameEntry frame;
        frame.name = name;
        if (entry.getType() != Value::Type::Map)
            return failWith(error, "frame \"" + name + "\" is not a dict");
        // The layout is chosen per entry by the presence of "frame", so one sheet may mix both.
        bool read = hasKey(entry, "frame") ? readStringKeyedFrame(entry, &frame, error)
                                           : readNumberKeyedFrame(entry, &frame, error);
        if (!read) return false;
        // Checked here for both layouts because fitsTexture would let a negative size through:
        // origin 10 with width -5 ends at 5, inside the texture. A zero size is accepted.
        if (frame.rect.size.width < 0 || frame.rect.size.height < 0)
            return failWith(error, "frame \"" + name + "\" has a negative size");
        out->push_back(frame);
    }
    return true;
}

// True when the frame lies inside the texture (turned, when it is stored rotated).
bool fitsTexture(const FrameEntry& frame, const Texture2D* texture) {
    // A rotated frame of upright size 30 by 50 covers 50 by 30 in the atlas, so at x 100 it needs
    // a texture at least 150 wide. A frame may end exactly on the texture's edge.
    float width = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    float height = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x >= 0 && frame.rect.origin.y >= 0 &&
           frame.rect.origin.x + width <= texture->getPixelsWide() &&
           frame.rect.origin.y + height <= texture->getPixelsHigh();
}

// The atlas image: beside the property list first, then through the search paths.
bool loadSheetTexture(const std::string& plistFile, const std::string& plistPath, const Value& sheet,
                      Texture2D** texture, std::string* error) {
    std::string textureName = sheet.find("metadata").find("textureFileName").asString();
    if (textureName.empty()) {
        // Falls back to the list's own name: "ui/icons.plist" gives the stem "ui/icons" and then
        // "icons.png". Without a slash, find_last_of returns npos, and adding 1 wraps to 0, which
        // keeps the whole stem.
        std::string stem = plistFile.substr(0, plistFile.find_last_of('.'));
        textureName = stem.substr(stem.find_last_of('/') + 1) + ".png";
    }
    FileUtils& files = FileUtils::shared();
    // The first try uses the folder where the list was actually found; the second uses the folder
    // as the caller wrote it, so the image may be found under a different search path.
    std::string path = files.fullPathForFilename(folderOf(plistPath) + textureName);
    if (path.empty()) path = files.fullPathForFilename(folderOf(plistFile) + textureName);
    if (path.empty()) return failWith(error, "texture " + textureName + " not found");
    // Uses the overload that does not log, so that the reason ends up in the sheet's own error
    // line.
    std::string why;
    *texture = TextureCache::shared().addImage(path, &why);
    return *texture ? true : failWith(error, "texture " + path + ": " + why);
}

// Everything a sheet adds, checked whole before anything is added.
bool readSheet(const std::string& plistFile, const std::string& plistPath, std::vector<FrameEntry>* entries,
               Texture2D** texture, std::string* error) {
    // The frames are parsed before the texture is loaded, so a malformed entry fails without
    // adding an image to TextureCache. A frame outside its texture is found only afterwards, and
    // that texture stays cached.
    Value sheet = PlistReader().readFile(plistPath, error);
    if (sheet.isNull()) return false;
    if (sheet.find("frames").getType() != Value::Type::Map) return failWith(error, "no \"frames\" dict");
    if (!readFrames(sheet.find("frames"), entries, error)) return false;
    if (!loadSheetTexture(plistFile, plistPath, sheet, texture, error)) return false;
    for (const FrameEntry& entry : *entries)
        if (!fitsTexture(entry, *texture))
            return failWith(error, "frame \"" + entry.name + "\" lies outside its texture");
    return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    // The sheet is recorded under the name exactly as passed, not its resolved path. The loaded
    // test and the removal therefore need the same spelling.
    if (isSpriteFramesWithFileLoaded(plistFile)) return true;
    std::string path = FileUtils::shared().fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::error("sprite sheet %s: not found", plistFile.c_str());
        return false;
    }
    std::string error;
    std::vector<FrameEntry> entries;
    Texture2D* texture = nullptr;
    if (!readSheet(plistFile, path, &entries, &texture, &error)) {
        Log::error("sprite sheet %s: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    // Creates the record even for a sheet with no frames, which then counts as loaded. The
    // reference stays valid through the loop because addSpriteFrame neither adds nor removes sheet
    // records.
    std::unordered_set<std::string>& names = _framesBySheet[plistFile];
    for (const FrameEntry& entry : entries) {
        // The name is recorded after this call, not before: addSpriteFrame removes it from every
        // sheet's set, this one included.
        addSpriteFrame(
            SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize),
            entry.name);
        names.insert(entry.name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return _framesBySheet.count(plistFile) != 0;
}

// Erases the names the sheet still owns. One since replaced by another sheet or by a direct
// addSpriteFrame call has left this set, so the replacement survives.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto sheet = _framesBySheet.find(plistFile);
    if (sheet == _framesBySheet.end()) return;
    for (const std::string& name : sheet->second) _frames.erase(name);
    _framesBySheet.erase(sheet);
}

// A frame added directly belongs to no sheet, so it stays until it is replaced or the whole cache
// is cleared. A null frame is ignored and leaves an existing one in place.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame of the same name from another sheet is replaced: that sheet no longer owns it.
    for (auto& [sheet, names] : _framesBySheet) names.erase(name);
    _frames[name] = frame;
}

// The pointer is borrowed from the cache: a caller that keeps it past a removal or replacement
// needs its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

// Both tables go together. A sheet record left behind would make addSpriteFramesWithFile return
// true without loading its frames again.
void SpriteFrameCache::removeAllSpriteFrames() {
    _frames.clear();
    _framesBySheet.clear();
}

}  // namespace engine

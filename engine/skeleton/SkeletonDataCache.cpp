/*
 * Loads a skeleton file with its atlas and keeps the finished data under the pair of resolved
 * paths. A miss in `load` reads and parses the skeleton, reads the atlas, builds SkeletonData from
 * both, then loads the page images and stores the result. Each step before the images can end the
 * load with a message; missing images or regions are only logged.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/base/Log.h"
#include "engine/content/FileReading.h"
#include "engine/content/FileUtils.h"
#include "engine/content/TextureCache.h"
#include "engine/skeleton/AtlasReader.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/ui/JsonReader.h"

namespace engine::skeleton {
namespace {

std::string folderOf(const std::string& path) {
    // Keeps the slash, so "a/b.atlas" gives "a/" and a page name can be appended directly; a path
    // without a slash gives "".
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// Reads the whole of `fullPath` if it exists and fits the limit.
bool readFile(const std::string& name, const std::string& fullPath, std::string& out, std::string* error) {
    // An empty path means the name was not resolved, so the message quotes the name the caller
    // gave.
    if (fullPath.empty()) {
        *error = "missing file \"" + name + "\"";
        return false;
    }
    std::string problem;
    if (readWholeFile(fullPath, SkeletonDataCache::kMaxFileBytes, &out, &problem)) return true;
    *error = "file \"" + name + "\": " + problem;
    return false;
}

// Each page's image, beside the atlas file; a missing one is logged and draws nothing.
void loadPages(Atlas& atlas, const std::string& atlasPath) {
    for (AtlasPage& page : atlas.pages) {
        std::string error;
        // Failure leaves the texture null and the loop goes on, so one missing page does not stop
        // the others.
        page.texture = TextureCache::shared().addImage(folderOf(atlasPath) + page.name, &error);
        if (!page.texture)
            Log::error("SkeletonAnimation: atlas \"%s\": page image \"%s\": %s", atlasPath.c_str(),
                       page.name.c_str(), error.c_str());
    }
}

}  // namespace

SkeletonDataCache& SkeletonDataCache::shared() {
    static SkeletonDataCache cache;
    return cache;
}

RefPtr<SkeletonData> SkeletonDataCache::load(const std::string& jsonFile, const std::string& atlasFile,
                                             std::string* error) {
    std::string ignored;
    // Gives the steps below somewhere to write, so they need not test for null.
    if (!error) error = &ignored;
    FileUtils& files = FileUtils::shared();
    std::string jsonPath = files.fullPathForFilename(jsonFile);
    std::string atlasPath = files.fullPathForFilename(atlasFile);
    auto key = std::make_pair(jsonPath, atlasPath);
    // An unresolved name skips the look-up and goes on to readFile, which reports the missing
    // file.
    if (auto it = _entries.find(key); it != _entries.end() && !jsonPath.empty() && !atlasPath.empty())
        return it->second;

    // The skeleton file first: its atlas is often named after it, so a missing or broken
    // skeleton file is what to name, not the atlas that goes with it.
    std::string atlasText, jsonText, problem;
    if (!readFile(jsonFile, jsonPath, jsonText, error)) return nullptr;
    Value root;
    if (!JsonReader::parse(jsonText, root, problem)) {
        *error = "malformed skeleton file \"" + jsonFile + "\": " + problem;
        return nullptr;
    }
    if (!readFile(atlasFile, atlasPath, atlasText, error)) return nullptr;
    RefPtr<Atlas> atlas = AtlasReader::read(atlasText, &problem);
    if (!atlas) {
        *error = "malformed atlas file \"" + atlasFile + "\": " + problem;
        return nullptr;
    }
    ReadNotes notes;
    RefPtr<SkeletonData> data = SkeletonJsonReader::read(root, atlas, &problem, &notes);
    if (!data) {
        *error = "malformed skeleton file \"" + jsonFile + "\": " + problem;
        return nullptr;
    }
    // Images wait until the skeleton has been accepted, so a malformed file loads no textures. The
    // data shares this same atlas, so it sees the textures set here.
    loadPages(*atlas, atlasPath);
    if (!notes.skipped.empty())
        Log::warning("SkeletonAnimation: \"%s\": skipped, not drawn: %s", jsonFile.c_str(),
                     joined(notes.skipped).c_str());
    if (!notes.missingRegions.empty())
        Log::error("SkeletonAnimation: \"%s\": regions missing from \"%s\": %s", jsonFile.c_str(),
                   atlasFile.c_str(), joined(notes.missingRegions).c_str());
    _entries[key] = data;
    return data;
}

}  // namespace engine::skeleton

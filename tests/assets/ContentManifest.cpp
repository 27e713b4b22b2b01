/*
 * Turns the manifest text into checked entries and hands them out by kind. Reading stops at the
 * first bad line, and the shipped manifest is parsed once and kept in function statics.
 */
#include "tests/assets/ContentManifest.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/baker/ManifestLine.h"

namespace assetstest {

namespace {
const std::set<std::string> kKinds = {"sheet", "frame", "image", "skeleton", "particle",
                                      "sound", "font",  "data",  "external"};
}

bool ContentManifest::read(const std::string& path, std::string& error) {
    std::string text;
    if (!baker::readWholeFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    auto lines = baker::splitManifest(path, text, error);
    if (!lines) return false;
    for (const baker::ManifestLine& line : *lines) {
        const auto& f = line.fields;
        const bool isFrame = !f.empty() && f[0] == "frame";
        // The empty test comes first because the others index f[0]. A frame line needs three
        // fields and other kinds two, so "image a.png b" is rejected.
        if (f.empty() || !kKinds.count(f[0]) || f.size() != (isFrame ? 3u : 2u)) {
            error = line.error("expected <kind> <name>, or frame <name> <sheet>");
            return false;
        }
        // Entries are appended, so a second read on the same object adds to the first.
        _entries.push_back({f[0], f[1], isFrame ? f[2] : std::string(), line.number});
    }
    return true;
}

std::vector<ManifestEntry> ContentManifest::ofKind(const std::string& kind) const {
    std::vector<ManifestEntry> found;
    for (const ManifestEntry& e : _entries) {
        if (e.kind == kind) found.push_back(e);
    }
    return found;
}

const ContentManifest& shippedManifest() {
    static ContentManifest manifest;
    static std::string error;
    // Runs on the first call only, while the check below repeats the failure for each caller.
    static const bool ok = manifest.read(std::string(BRONTAIL_SOURCE_DIR) + "/assets/manifest.txt", error);
    EXPECT_TRUE(ok) << error;
    return manifest;
}

}  // namespace assetstest

// ContentManifest: assets/manifest.txt, the list of every name the game reads, as data.
//
// Each line is "<kind> <name> [<sheet>]" (quoted when a name has blanks); see the file's own
// header for the kinds. Read with the baker's line splitter, so both agree on quoting.
#pragma once

#include <string>
#include <vector>

namespace assetstest {

struct ManifestEntry {
    std::string kind;
    std::string name;
    std::string sheet;  // frames only
    int line = 0;
};

class ContentManifest {
public:
    // Reads the file; false with `error` set when it is missing or a line is malformed.
    bool read(const std::string& path, std::string& error);

    const std::vector<ManifestEntry>& entries() const { return _entries; }
    std::vector<ManifestEntry> ofKind(const std::string& kind) const;

private:
    std::vector<ManifestEntry> _entries;
};

// The source tree's manifest, read once; an unreadable one fails the calling test.
const ContentManifest& shippedManifest();

}  // namespace assetstest

// SkeletonJsonReader: builds SkeletonData from a skeleton file's JSON and its atlas.
//
// Reads both forms of the format: skins as an object or an array, rotations under "angle" or
// "value", slot colour timelines under "color" or "rgba", Bézier curves as four numbers
// ("curve", "c2", "c3", "c4") or one array, "drawOrder" or "draworder", and the older
// "inheritRotation"/"inheritScale" flags beside "transform". Structural faults (not an
// object, no size, a bone whose parent is not listed before it, a slot, timeline or key naming
// what does not exist, keys out of time order, a mesh whose arrays disagree) fail the whole
// file with a message saying what and where. What is read but not drawn (bounding boxes,
// points, paths, clipping, deform and constraint timelines, constraints) and attachments of
// an unknown kind are skipped and named in `notes.skipped`; an attachment whose region the
// atlas lacks stays, without a region, and is named in `notes.missingRegions`.
// Names are looked up through indexes, so reading takes time in proportion to the file. What
// the data keeps per bone and slot (each skin's slots, each animation's keyed properties, each
// draw order key's order) grows with their product; a file whose tables would hold more than
// kMaxTableEntries entries in all is refused as too large, before they are made.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

struct ReadNotes {
    std::set<std::string> skipped;         // kinds, e.g. "boundingbox attachments"
    std::set<std::string> missingRegions;  // region names
};

class SkeletonJsonReader {
public:
    static constexpr int kMaxMeshVertices = 65535;  // indices are 16-bit
    // Entries of the per-bone and per-slot tables a file may need in all (see above): far past
    // any real skeleton (a few hundred), small enough to stay within a few tens of megabytes.
    static constexpr std::size_t kMaxTableEntries = std::size_t{1} << 22;

    // The data of the parsed file `root` over `atlas` (kept by the data); null with `*error`.
    static RefPtr<SkeletonData> read(const Value& root, Atlas* atlas, std::string* error, ReadNotes* notes);
};

}  // namespace engine::skeleton

// SkeletonDataCache: every (skeleton file, atlas file) pair read once and shared.
//
// `load` resolves both names through FileUtils, reads them (bounded like every content file),
// loads each atlas page's image through the TextureCache, and keeps the result for the next
// node made from the same pair. What is skipped, missing regions and missing page images are
// logged once, when the pair is first read. A failure is not kept: it is reported to the
// caller, which logs it, and the next load tries the files again. `clear` forgets everything
// (nodes already made keep their data). Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonDataCache {
public:
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;  // as the property lists

    static SkeletonDataCache& shared();

    // The data of the pair; null with `*error` naming the file and what is wrong.
    RefPtr<SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile, std::string* error);
    void clear() { _entries.clear(); }
    std::size_t size() const { return _entries.size(); }

private:
    std::map<std::pair<std::string, std::string>, RefPtr<SkeletonData>> _entries;  // by full paths
};

}  // namespace engine::skeleton

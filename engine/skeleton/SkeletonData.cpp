/*
 * Finds parts of a skeleton by name with linear scans in which the first match wins. Attachments
 * are looked up through a skin's (name, index) pairs for one slot, first in the given skin and
 * then in the default one.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {
namespace {

template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int inSkin(const Skin& skin, int slot, const std::string& name) {
    // A skin's bySlot may be shorter than the slot list; a slot past its end counts as having no
    // attachments.
    if (slot < 0 || slot >= static_cast<int>(skin.bySlot.size())) return -1;
    for (const auto& [attachmentName, index] : skin.bySlot[slot]) {
        if (attachmentName == name) return index;
    }
    return -1;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }
int SkeletonData::findSkin(const std::string& name) const { return indexByName(skins, name); }
int SkeletonData::findEvent(const std::string& name) const { return indexByName(events, name); }

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    int index = indexByName(animations, name);
    // The pointer goes into the vector's storage, so it holds only while `animations` is not
    // resized.
    return index < 0 ? nullptr : &animations[index];
}

int SkeletonData::findAttachment(int skin, int slot, const std::string& name) const {
    if (skin >= 0 && skin < static_cast<int>(skins.size())) {
        int found = inSkin(skins[skin], slot, name);
        if (found >= 0) return found;
    }
    // The second test avoids searching the default skin twice.
    return defaultSkin < 0 || defaultSkin == skin ? -1 : inSkin(skins[defaultSkin], slot, name);
}

}  // namespace engine::skeleton

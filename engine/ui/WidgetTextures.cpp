/*
 * Looks the name up in the sprite-frame cache for PLIST, or loads an existing file through the
 * texture cache and wraps it in a frame for other types, then sets the result on a new sprite.
 */
#include "engine/ui/WidgetTextures.h"

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"

namespace engine::ui {

Sprite* loadWidgetSprite(const std::string& name, TextureResType type, const char* owner) {
    Sprite* sprite = Sprite::create();
    SpriteFrame* frame = nullptr;
    if (type == TextureResType::PLIST) {
        frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    } else if (FileUtils::shared().isFileExist(name)) {
        Texture2D* texture = TextureCache::shared().addImage(name);
        frame = texture ? SpriteFrame::createWithTexture(texture) : nullptr;
    }
    // An unknown frame name, an absent file and a texture that failed to load all arrive here as
    // null.
    if (!frame) {
        Log::error("%s: no %s named \"%s\"", owner,
                   type == TextureResType::PLIST ? "sprite frame" : "image file", name.c_str());
    }
    sprite->setSpriteFrame(frame);
    return sprite;
}

}  // namespace engine::ui

// Loading a widget image: a file through the texture cache (LOCAL) or a frame of the
// sprite-frame cache (PLIST). A missing image logs one error line naming it and its owner
// (for example "Button") and yields an empty sprite of size zero.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Sprite* loadWidgetSprite(const std::string& name, TextureResType type, const char* owner);

}  // namespace engine::ui

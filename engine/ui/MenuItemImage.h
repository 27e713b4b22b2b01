// MenuItemImage: a MenuItemSprite built from image names. Each name is an image file or, when
// no file answers, a sprite frame (as Sprite::create resolves it); an empty name means no
// image for that state. A missing image logs one line and shows nothing (size zero).
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback = nullptr);
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, Callback callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

private:
    MenuItemImage() = default;
};

}  // namespace engine

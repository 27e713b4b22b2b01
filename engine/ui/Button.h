// Button: a widget showing a normal, pressed or disabled image, with an optional title.
//
// Rules:
// - Images come from files (LOCAL) or sprite frames (PLIST); an empty pressed or disabled
//   name reuses the normal image. The content size is the normal image's size.
// - Shows the pressed image while a claimed touch is inside it, the disabled image while
//   disabled. Touch-enabled by default; events as Widget describes.
// - The title is a Label child centred on the button, created by the first `setTitleText`
//   (font `kDefaultTitleFont` unless `setTitleFontName` chose one).
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static constexpr const char* kDefaultTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kDefaultTitleFontSize = 24.0f;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // Null until a title was set.
    Label* getTitleLabel() const { return _title; }

    // The image shown now (normal, pressed or disabled).
    Sprite* getCurrentImage() const;
    Sprite* getNormalImage() const { return _normal; }

    void setColor(const Color3B& color) override;
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

private:
    Button() = default;
    void updateTitle();

    RefPtr<Sprite> _normal;
    RefPtr<Sprite> _pressed;   // null: the normal image
    RefPtr<Sprite> _disabled;  // null: the normal image
    Label* _title = nullptr;   // non-owning: a child of this button
    std::string _titleFont = kDefaultTitleFont;
    float _titleFontSize = kDefaultTitleFontSize;
    Color3B _titleColor;
};

}  // namespace engine::ui

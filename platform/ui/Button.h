/*
 * Declares a touchable widget that keeps, for each of three states, the file name and type it was
 * given and the PictureRef resolved from them. The load methods fill both; the getters return the
 * names, while drawing and sizing work from the resolved pictures. Title, colour effect and cap
 * insets are plain values that draw() reads each time, so they may be set before or after the
 * pictures.
 */
#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "ui/ImageView.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// A button: a normal, a pressed and a disabled picture (the pressed and disabled ones fall back
// to the normal one) and an optional title centred on it. Touch is enabled from the start.
// The size follows the normal picture unless a size was set or nine-slice is on.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return m_normalFile; }
    const std::string& getPressedFile() const { return m_pressedFile; }
    const std::string& getDisabledFile() const { return m_disabledFile; }
    // The picture the current state shows.
    const std::string& getCurrentFile() const;

    // While this is on, adaptSize() leaves the size alone, whatever m_bIgnoreSize says.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const Rect& capInsets) { assignMarking(m_capInsets, capInsets); }
    const Rect& getCapInsets() const { return m_capInsets; }

    void setTitleText(const std::string& text) { assignMarking(m_strTitle, text); }
    const std::string& getTitleText() const { return m_strTitle; }
    void setTitleColor(const Color3B& color) { assignMarking(m_titleColor, color); }
    const Color3B& getTitleColor() const { return m_titleColor; }
    void setTitleFontSize(float size) { assignMarking(m_fTitleFontSize, size); }
    float getTitleFontSize() const { return m_fTitleFontSize; }
    void setTitleFontName(const std::string& name) { assignMarking(m_strTitleFont, name); }
    const std::string& getTitleFontName() const { return m_strTitleFont; }

    void setColorEffect(int effect) { assignMarking(m_nColorEffect, effect); }
    int getColorEffect() const { return m_nColorEffect; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    // The normal picture's own size, even when the button has been given another size.
    Size getVirtualRendererSize() const override { return m_normal.rect.size; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    // Protected so that outside code goes through create(), which also runs init() and
    // autorelease().
    Button() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // Takes the normal picture's size as the content size; needs calling again after a change to
    // m_normal or m_bIgnoreSize.
    void adaptSize();

    std::string m_normalFile, m_pressedFile, m_disabledFile;
    TextureResType m_normalType = TextureResType::LOCAL, m_pressedType = TextureResType::LOCAL,
                   m_disabledType = TextureResType::LOCAL;
    // An empty texture name means the state has no picture: draw() then falls back to m_normal,
    // and if that is empty too only the title is drawn.
    PictureRef m_normal, m_pressed, m_disabled;
    bool m_bScale9Enabled = false;
    Rect m_capInsets;
    std::string m_strTitle;
    Color3B m_titleColor = Color3B::WHITE;
    float m_fTitleFontSize = 24;
    std::string m_strTitleFont;
    // 0 means no effect; drawPicture() looks up any other value with ColorEffects::get().
    int m_nColorEffect = 0;
};

}  // namespace ui
}  // namespace engine

#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "ui/Widget.h"

namespace engine {
namespace ui {

// A panel: an optional solid background colour (with its own opacity) or background picture,
// and optional clipping of its children to its rectangle.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { assignMarking(m_backGroundColorType, type); }
    BackGroundColorType getBackGroundColorType() const { return m_backGroundColorType; }
    void setBackGroundColor(const Color3B& color) { assignMarking(m_backGroundColor, color); }
    const Color3B& getBackGroundColor() const { return m_backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { assignMarking(m_backGroundColorOpacity, opacity); }
    uint8_t getBackGroundColorOpacity() const { return m_backGroundColorOpacity; }

    // Background picture stretched over the panel (nine-slice when enabled). "" removes it.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return m_strBackGroundImage; }
    void setBackGroundImageScale9Enabled(bool enabled) { m_bBackGroundScale9 = enabled; }
    bool isBackGroundImageScale9Enabled() const { return m_bBackGroundScale9; }
    void setBackGroundImageCapInsets(const Rect& capInsets) { assignMarking(m_backGroundCapInsets, capInsets); }
    const Rect& getBackGroundImageCapInsets() const { return m_backGroundCapInsets; }

    // Children draw only inside the panel and cannot be hit outside it.
    virtual void setClippingEnabled(bool enabled) { assignMarking(m_bClippingEnabled, enabled); }
    bool isClippingEnabled() const { return m_bClippingEnabled; }
    // The rectangle children are clipped to, in world coordinates.
    virtual Rect getClippingRect() const;
    // Whether children are confined to getClippingRect() (scroll views always are).
    virtual bool isClippingChildren() const { return m_bClippingEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    bool getChildCullRect(const AffineTransform& transform, Rect* worldRect) const override;
    Layout() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    BackGroundColorType m_backGroundColorType = BackGroundColorType::NONE;
    Color3B m_backGroundColor;
    uint8_t m_backGroundColorOpacity = 255;
    std::string m_strBackGroundImage;
    TextureResType m_backGroundImageType = TextureResType::LOCAL;
    Rect m_backGroundSource;  // frame rectangle for a PLIST picture
    std::string m_strBackGroundTexture;  // what the back end draws
    bool m_bBackGroundScale9 = false;
    Rect m_backGroundCapInsets;
    bool m_bClippingEnabled = false;
};

}  // namespace ui
}  // namespace engine

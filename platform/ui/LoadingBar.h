/*
 * Declares a bar whose fill is set as a percentage and whose picture is resolved on loading, not
 * on drawing. Its size follows the picture until nine-slice is enabled, after which the picture is
 * stretched over the filled part instead of being cut.
 */
#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "ui/ImageView.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// A progress bar: shows the left (or right) `percent` of its picture.
class LoadingBar : public Widget {
public:
    // Names the edge where the fill starts, not the way it moves: RIGHT grows from the right edge
    // towards the left.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    static LoadingBar* create(const std::string& file, TextureResType type, float percent = 0);
    bool init() override;

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return m_strFile; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_fPercent; }
    // LEFT fills from the left edge.
    void setDirection(Direction direction) { assignMarking(m_direction, direction); }
    Direction getDirection() const { return m_direction; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const Rect& capInsets) { assignMarking(m_capInsets, capInsets); }
    const Rect& getCapInsets() const { return m_capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    // The picture's own size in picture pixels, whatever the current percentage.
    Size getVirtualRendererSize() const override { return m_picture.rect.size; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // Does nothing while nine-slice is on or the size is not tied to the picture.
    void adaptSize();

    std::string m_strFile;
    TextureResType m_fileType = TextureResType::LOCAL;
    // Result of the last loadTexture; draw trims a copy, so this keeps the full rectangle.
    PictureRef m_picture;
    float m_fPercent = 0;
    Direction m_direction = Direction::LEFT;
    bool m_bScale9Enabled = false;
    Rect m_capInsets;
};

}  // namespace ui
}  // namespace engine

/*
 * Shows a picture cut to a percentage of its width, filled from the left or right edge.
 * loadTexture resolves the name into m_picture and, while the bar follows its picture, takes over
 * the picture's size. draw then derives the visible part from m_picture, m_fPercent and
 * m_direction without changing them.
 */
#include "ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "render/Renderer.h"

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    if (b->init()) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    return create(file, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& file, TextureResType type, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(file, type);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    // Set before any picture is loaded, so the first loadTexture already sizes the bar to its
    // picture.
    m_bIgnoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    assignMarking(m_strFile, file);
    m_fileType = type;
    resolvePicture(file, type, &m_picture);
    adaptSize();
}

void LoadingBar::setPercent(float percent) {
    // NaN counts as 0; otherwise 130 becomes 100 and -5 becomes 0.
    if (std::isnan(percent)) percent = 0;
    assignMarking(m_fPercent, std::min(100.0f, std::max(0.0f, percent)));
}

void LoadingBar::setScale9Enabled(bool enabled) {
    markFrameDirty();
    m_bScale9Enabled = enabled;
    // A nine-slice bar keeps the size it is given. Switching nine-slice off again leaves
    // m_bIgnoreSize as it is.
    if (enabled) m_bIgnoreSize = false;
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void LoadingBar::adaptSize() {
    if (m_bIgnoreSize && !m_bScale9Enabled) applyContentSize(m_picture.rect.size);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_picture.texture.empty() || m_fPercent <= 0) return;
    const float f = m_fPercent / 100.0f;
    const bool fromLeft = m_direction == Direction::LEFT;
    // At 25 percent, a bar 200 wide fills 50: from x 0 for LEFT, from x 150 for RIGHT.
    Rect dest(0, 0, m_contentSize.width * f, m_contentSize.height);
    if (!fromLeft) dest.origin.x = m_contentSize.width - dest.size.width;
    PictureRef picture = m_picture;
    // A stretched (nine-slice) bar keeps its whole picture; a plain one shows the filled part.
    if (!m_bScale9Enabled && picture.rect.size.width > 0) {
        // The source is cut by the same share, so the picture is revealed rather than squeezed.
        // For a source at x 10 and 80 wide, 25 percent shows x 10 to 30 for LEFT and x 70 to 90
        // for RIGHT. A zero-width source is left alone.
        float cut = picture.rect.size.width * f;
        if (!fromLeft) picture.rect.origin.x += picture.rect.size.width - cut;
        picture.rect.size.width = cut;
    }
    drawPicture(renderer, transform, this, picture, dest, m_bScale9Enabled, m_capInsets);
}

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    const auto* b = dynamic_cast<const LoadingBar*>(model);
    if (!b) return;
    m_strFile = b->m_strFile;
    m_fileType = b->m_fileType;
    // The resolved picture is copied too, so the clone does not look it up again.
    m_picture = b->m_picture;
    m_fPercent = b->m_fPercent;
    m_direction = b->m_direction;
    m_bScale9Enabled = b->m_bScale9Enabled;
    m_capInsets = b->m_capInsets;
}

}  // namespace ui
}  // namespace engine

/*
 * Keeps five pictures in numbered slots and draws one background and, when ticked, one cross over
 * it. Every load method ends in loadOne(), which fills the slot's name, type and picture together
 * and resizes the box when the slot is the plain background. A tap arrives in releaseUpEvent(),
 * which flips the state and then tells the listener; setSelected() does not pass through there.
 */
#include "ui/CheckBox.h"

#include "render/Renderer.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() {
    auto* c = new CheckBox();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

// The empty names leave the selected and disabled slots without pictures, so draw() uses the plain
// background and cross in those states.
CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* c = create();
    if (c) c->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, crossDisabled, type);
    return c;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    m_bIgnoreSize = true;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadOne(kBackGround, backGround, type);
    loadOne(kBackGroundSelected, backGroundSelected, type);
    loadOne(kCross, cross, type);
    loadOne(kBackGroundDisabled, backGroundDisabled, type);
    loadOne(kCrossDisabled, crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type) { loadOne(kBackGround, file, type); }

void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type) { loadOne(kCross, file, type); }

void CheckBox::loadOne(int slot, const std::string& file, TextureResType type) {
    markFrameDirty();
    m_files[slot] = file;
    m_types[slot] = type;
    resolvePicture(file, type, &m_pictures[slot]);
    if (slot == kBackGround) adaptSize();
}

void CheckBox::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void CheckBox::adaptSize() {
    if (m_bIgnoreSize) applyContentSize(m_pictures[kBackGround].rect.size);
}

void CheckBox::releaseUpEvent() {
    markFrameDirty();
    // The base event and the callback may drop the last outside reference to this box, so it holds
    // one on itself until release(), after which no member is touched.
    retain();
    // Flipped before the base event too, so that code run from either call already reads the new
    // state from isSelected().
    m_bSelected = !m_bSelected;
    Widget::releaseUpEvent();
    if (m_checkBoxCallback) m_checkBoxCallback(this, m_bSelected ? EventType::SELECTED : EventType::UNSELECTED);
    release();
}

void CheckBox::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    Rect box(0, 0, m_contentSize.width, m_contentSize.height);
    int back = kBackGround;
    // Disabled is tested first. Without a disabled picture the choice falls through to the
    // highlighted one, and then to the plain background.
    if (!isEnabled() && !m_pictures[kBackGroundDisabled].texture.empty())
        back = kBackGroundDisabled;
    else if (isHighlighted() && !m_pictures[kBackGroundSelected].texture.empty())
        back = kBackGroundSelected;
    drawPicture(renderer, transform, this, m_pictures[back], box, false, Rect());
    if (!m_bSelected) return;
    int cross = !isEnabled() && !m_pictures[kCrossDisabled].texture.empty() ? kCrossDisabled : kCross;
    // The cross is fitted to the whole box, not drawn at its own size; drawPicture() skips it when
    // its texture name is empty.
    drawPicture(renderer, transform, this, m_pictures[cross], box, false, Rect());
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
    const auto* c = dynamic_cast<const CheckBox*>(model);
    if (!c) return;
    for (int i = 0; i < kSlots; ++i) {
        m_files[i] = c->m_files[i];
        m_types[i] = c->m_types[i];
        m_pictures[i] = c->m_pictures[i];
    }
    m_bSelected = c->m_bSelected;
    // The clone reports to the same listener; the sender argument tells the two boxes apart.
    m_checkBoxCallback = c->m_checkBoxCallback;
}

}  // namespace ui
}  // namespace engine

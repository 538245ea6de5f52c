/*
 * Declares a tick box whose pictures live in parallel arrays, with one slot number selecting the
 * file name, the type and the resolved picture. The public load methods and file getters are named
 * ways into those slots. The ticked state changes either from code through setSelected() or from a
 * touch through releaseUpEvent(), and only the latter calls the callback.
 */
#pragma once
#include "base/FrameDirty.h"
#include <functional>
#include <string>

#include "ui/ImageView.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// A box that a tap ticks or unticks (SELECTED / UNSELECTED after the change). Touch is enabled
// from the start. The size follows the background picture unless a size was set.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundFile() const { return m_files[kBackGround]; }
    const std::string& getFrontCrossFile() const { return m_files[kCross]; }

    // Changing it from code fires no event.
    void setSelected(bool selected) { assignMarking(m_bSelected, selected); }
    bool isSelected() const { return m_bSelected; }
    // Holds one callback: a second call replaces the first, and an empty function turns the events
    // off.
    void addEventListener(const ccCheckBoxCallback& callback) { m_checkBoxCallback = callback; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    // The background picture's own size, whatever size the box has now.
    Size getVirtualRendererSize() const override { return m_pictures[kBackGround].rect.size; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    CheckBox() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    void loadOne(int slot, const std::string& file, TextureResType type);
    void adaptSize();

    // The values index the arrays below, so kSlots must stay last: with kBackGround at 0 and
    // kCrossDisabled at 4 it comes to 5, the array length. A slot added before it is picked up by
    // the loop in copySpecialProperties().
    enum { kBackGround, kBackGroundSelected, kCross, kBackGroundDisabled, kCrossDisabled, kSlots };
    std::string m_files[kSlots];
    TextureResType m_types[kSlots] = {};
    PictureRef m_pictures[kSlots];
    bool m_bSelected = false;
    ccCheckBoxCallback m_checkBoxCallback;
};

}  // namespace ui
}  // namespace engine

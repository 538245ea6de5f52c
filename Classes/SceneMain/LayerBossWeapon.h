#pragma once
// The leader card's weapon chooser (node "LayerBossWeapon", layout "LayerBossWeapon.csb"): a
// carousel of the twelve weapons in which the picture nearest the centre grows to full size and
// becomes the chosen one; below it the chosen weapon's texts and attribute lines, and a button
// that asks the server to carry it in the current fight group. It slides in from the left over a
// dark backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/ScrollView.h"

namespace engine {
namespace ui {
class ImageView;
}
}  // namespace engine

class LayerBossWeapon : public LayerTouchPriorityBase {
public:
    // Null without a leader card or when a widget of the layout is missing.
    static LayerBossWeapon* create();
    ~LayerBossWeapon() override;
    bool init() override;

    // Scales the pictures by their distance from the centre and chooses the centred weapon.
    virtual void orderScrollView();
    virtual void callbackScrollView(engine::Ref* pSender, engine::ui::ScrollView::EventType eType);
    virtual void clickBtnChangeWeapon(engine::Ref* pSender);
    // The chosen weapon is the carried one: the button says so and is greyed. The answer to a
    // weapon change calls it.
    virtual void updateBossWeapon();
    virtual void chooseWeapon();
    virtual void clearWeaponAttr();

    int getChooseWeapon() const { return m_idChooseWeapon; }
    // The sixteen carousel pictures: two spacers, weapons 1..12, two spacers.
    const std::vector<engine::ui::ImageView*>& getWeaponPictures() const { return m_vecWeapon; }

    static constexpr int kWeaponCount = 12;
    // The player mask whose bit i is set when weapon i + 1 is unlocked.
    static constexpr uint32_t kMaskKeyWeapons = 10001;
    // Weapon 1..12 is unlocked.
    static bool isWeaponUnlocked(int idWeapon);
    // The horizontal jump (percent) that centres weapon u.
    static float jumpPercentOf(int u) { return (static_cast<float>(u) + static_cast<float>(u - 3) * 0.5f) * 0.0625f * 100.f; }

protected:
    LayerBossWeapon() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    int64_t m_idPoker = 0;
    std::vector<engine::ui::ImageView*> m_vecWeapon;
    int m_idChooseWeapon = 0;
};

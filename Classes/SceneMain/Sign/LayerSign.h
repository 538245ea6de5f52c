#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/BlessMgr.h"

namespace engine {
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine
class WidgetGoods;

// The sign-in and blessing screen (node "LayerSign"): two tabs, the sign-in calendar with the
// day's three time slots and the daily blessing with its kinds, prizes and costs. The sign-in and
// blessing managers refresh it while it is open.
class LayerSign : public LayerTouchPriorityBase {
public:
    LayerSign() = default;
    ~LayerSign() override;
    // Null when the layout cannot be set up.
    static LayerSign* create();
    bool init() override;
    void update(float fDelta) override;

    // "LayoutBless" or "LayoutSign": that tab's page shows and its button lights.
    bool updateView(const std::string& strName);
    bool updateButtonState(const std::string& strName, bool bOn);
    // The red dots of both tabs, at most once a second.
    void updateGreenTips();

    // Bless tab.
    bool initBless();
    // The blessing choices, their prizes and costs.
    bool loadBlessInfo();
    void selectBless(BLESS_TYPE eType, bool bCheck);
    void clickBless(engine::Ref* pSender);

    // Sign-in tab.
    bool initSign();
    // The sign-in prize rows of the sign-in manager.
    bool loadSignInfo();
    // Marks the signed slots of today: the tile of slot k when bit k is set.
    bool updateSign();
    void checkSign(float fDelta);
    void clickSign(engine::Ref* pSender);

    BLESS_TYPE getSelectBlessType() const { return m_eSelectBlessType; }
    const std::vector<WidgetGoods*>& getTodayGoods() const { return m_vecTodayGoods; }

    // The blessing and sign-in requests out; an answer or a refusal frees them.
    static bool isSignHeld();
    static bool isBlessHeld();
    static void releaseSignHold();
    static void releaseBlessHold();
    // Frees both holds and the red-dot stamps (a fresh start of the client).
    static void resetStatics();

private:
    void clearBlessRows();
    // The bless button grey while blessing is not possible or a blessing is out.
    void refreshBlessButton();

    BLESS_TYPE m_eSelectBlessType = 0;
    std::map<BLESS_TYPE, engine::ui::Widget*> m_mapBlessRow;  // each row retained
    std::vector<WidgetGoods*> m_vecTodayGoods;                 // today's tiles, in slot order
    bool m_bInit = false;
};

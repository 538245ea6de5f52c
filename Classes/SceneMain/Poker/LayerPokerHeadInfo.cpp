/*
 * Builds a pop-up bound to one card id and passes its growth actions on to the shared helpers
 * sendPokerUpLev, openPokerUpStar and openPokerStrengthen. Creation loads the layout, wires the
 * three buttons and draws the numbers through updateShow. A tap or hold redraws nothing by itself:
 * the numbers change when updateShow is called again with the same id.
 */
#include "SceneMain/Poker/LayerPokerHeadInfo.h"

#include <cstdio>
#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/WidgetPokerLevUp.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Right-hand numbers of the strengthen text: this one for a card whose isBossPoker() is true, the
// next for the others. The pop-up shows them but does not enforce them.
constexpr int kStrengthenCapLeader = 10;
constexpr int kStrengthenCap = 50;
}  // namespace

LayerPokerHeadInfo* LayerPokerHeadInfo::createWithPokerID(int64_t idPoker) {
    LayerPokerHeadInfo* pLayer = new (std::nothrow) LayerPokerHeadInfo();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker));
}

bool LayerPokerHeadInfo::initWithPoker(int64_t idPoker) {
    CHECKF(idPoker);
    // Stored before anything is drawn, since updateShow at the end compares its argument with this
    // field and would return without drawing if it were still 0.
    m_idPoker = idPoker;
    CHECKF(Layer::init());
    setName("LayerPokerHeadInfo");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerPokerHeadInfo.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    playOpeningBlockingTouch("LayerPokerHeadInfo.csb", "show");
    CHECKF(getTouchNode());
    initTouchPriority("LayerPokerHeadInfo", this);
    setCloseOutsideListener();

    ui::Widget* pImageViewLevUp = UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewBtnLevUp");
    ui::Widget* pImageViewUpStar = UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewBtnUpStar");
    ui::Widget* pImageViewStrengthen = UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewBtnStrengthen");
    // Checked before wiring, because the level-up image is handed to setLongPressed directly and
    // not by name.
    CHECKF(pImageViewLevUp && pImageViewUpStar && pImageViewStrengthen);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnLevUp", [this](Ref*) { clickUpLev(); }, true,
                                       PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnUpStar", [this](Ref*) { clickUpStar(); }, true,
                                       PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnStrengthen", [this](Ref*) { clickStrengthen(); },
                                       true, PRESS_EFFECT_SHRINK);
    // The level-up image answers to both gestures: a tap goes to clickUpLev, a hold to
    // longPressedUpLev, repeated at the interval of WidgetPokerLevUp.
    WidgetPress::setLongPressed(
        pImageViewLevUp, [this](ui::Widget* p, int nMs) { longPressedUpLev(p, nMs); }, nullptr,
        WidgetPokerLevUp::kLongPressRepeatMs);
    updateShow(idPoker);
    AddBlurScreen(this, true);
    return true;
}

void LayerPokerHeadInfo::updateShow(int64_t idPoker) {
    if (idPoker != m_idPoker) return;
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(m_idPoker);
    CHECK(pPokerData);
    char szText[64];
    // At strengthen level 7 a boss card reads "7/10" and another card "7/50". The casts make the
    // arguments fit %lld.
    std::snprintf(szText, sizeof(szText), "%lld/%d", static_cast<long long>(pPokerData->GetMemoryDataAttr(POKER_ATTR_strengthen)),
                  pPokerData->isBossPoker() ? kStrengthenCapLeader : kStrengthenCap);
    UIHelper::setStringTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpStrengthen", szText);
    UIHelper::setDataTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpLev", pPokerData->GetMemoryDataAttr(POKER_ATTR_level));
    std::snprintf(szText, sizeof(szText), "%lld/%lld", static_cast<long long>(pPokerData->GetMemoryDataAttr(POKER_ATTR_star)),
                  static_cast<long long>(pPokerData->getTypeData(POKER_TYPE_DATA_max_star)));
    UIHelper::setStringTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpStar", szText);
}

void LayerPokerHeadInfo::clickUpLev() { sendPokerUpLev(m_idPoker, true); }

// The held time is ignored: each callback sends one request, with false where a tap passes true.
void LayerPokerHeadInfo::longPressedUpLev(ui::Widget*, int) { sendPokerUpLev(m_idPoker, false); }

void LayerPokerHeadInfo::clickUpStar() { openPokerUpStar(m_idPoker); }

void LayerPokerHeadInfo::clickStrengthen() { openPokerStrengthen(m_idPoker); }

void LayerPokerHeadInfo::removeFromParent() { removeFromParentAndCleanup(true); }

#include "SceneMain/Ladder/LayerLadderRank.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/ExtensionData.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kGroupColorColumn = 7;
constexpr int kMedalRanks = 3;

// The group number a tab carries as its custom property; 0 without one.
int groupOfTab(const Node* pTab) {
    ComExtensionData* pData = ComExtensionData::get(pTab);
    if (!pData) return 0;
    return std::atoi(pData->getCustomProperty().c_str());
}

bool loadRankRow(ui::Widget* pRow, const ST_LADDER_FIGHTER_INFO& st) {
    CHECKF(UIHelper::setStringText(pRow, "TextName", std::string(st.szName, strnlen(st.szName, sizeof(st.szName)))));
    CHECKF(WidgetGoods::addPortrait(UIHelper::seekNodeByName(pRow, "LayoutLookface"), st.lookface));
    CHECKF(UIHelper::setImageViewTexturePlist(pRow, "ImageViewLadderGroup", getLadderIconFileName(st.nLadderGroup)));
    CHECKF(UIHelper::setDataText(pRow, "TextLadderScore", st.nLadderScore));
    CHECKF(UIHelper::setStringText(pRow, "TextScore", MoneyMgr::getBigForamt(st.nScore)));
    const int nRank = st.nParam1;
    const bool bMedal = nRank >= 1 && nRank <= kMedalRanks;
    CHECKF(UIHelper::setVisable(pRow, "TextRank", !bMedal));
    if (bMedal)
        CHECKF(UIHelper::setImageViewTexturePlist(pRow, "ImageViewRankBack", "res/Common/Rank_" + std::to_string(nRank) + ".png"));
    else
        CHECKF(UIHelper::setDataText(pRow, "TextRank", nRank));
    return true;
}
}  // namespace

LayerLadderRank* LayerLadderRank::create() { return CreateAutoreleased<LayerLadderRank>(); }

LayerLadderRank::~LayerLadderRank() { clearGroups(); }

void LayerLadderRank::clearGroups() {
    for (auto& entry : m_mapGroup)
        if (entry.second) entry.second->release();
    m_mapGroup.clear();
}

bool LayerLadderRank::init() {
    CHECKF(initPopupLayout("LayerLadderRank", TOUCH_LAYER_POP_MODE_LEFT));
    auto* listViewRank = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewRank"));
    CHECKF(listViewRank);
    ui::Widget* layoutRankInfo = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(listViewRank, "LayoutRankInfo"));
    CHECKF(layoutRankInfo);
    listViewRank->setItemModel(layoutRankInfo);
    listViewRank->removeItem(listViewRank->getIndex(layoutRankInfo));
    CHECKF(loadLadderList());
    return true;
}

bool LayerLadderRank::loadLadderList() {
    clearGroups();
    auto* pListViewLadderGroup = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewLadderGroup"));
    CHECKF(pListViewLadderGroup);
    for (ui::Widget* pTab : pListViewLadderGroup->getItems()) {
        const int nGroup = groupOfTab(pTab);
        CHECKC(nGroup > 0);
        const long long llColor = static_cast<long long>(
            ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_ladder_group_type, nGroup, kGroupColorColumn));
        CHECKC(UIHelper::setImageViewTexturePlist(pTab, "ImageViewBg", "res/ColorFrame/ColorFrameBg" + std::to_string(llColor) + ".png"));
        CHECKC(UIHelper::setImageViewTexturePlist(pTab, "ImageViewFrame", "res/ColorFrame/Frame" + std::to_string(llColor) + ".png"));
        CHECKC(UIHelper::setImageViewTexturePlist(pTab, "ImageViewIcon", getLadderIconFileName(nGroup)));
        CHECKC(UIHelper::setImageViewTexturePlist(pTab, "ImageViewName", getLadderTextFileName(nGroup)));
        CHECKC(UIHelper::setImageViewButtonListen(
            pTab, "ImageViewIcon", [this, nGroup](Ref*) { selectLadderGroup(nGroup, false); }, false,
            PRESS_EFFECT_SHRINK));
        auto it = m_mapGroup.find(nGroup);
        if (it != m_mapGroup.end() && it->second) it->second->release();
        pTab->retain();
        m_mapGroup[nGroup] = pTab;
    }
    m_nSelectGroup = 0;
    return selectLadderGroup(LadderMgr::getInstance()->getLadderGroup(), true);
}

bool LayerLadderRank::selectLadderGroup(int nGroup, bool bJump) {
    if (nGroup == m_nSelectGroup) return true;
    auto* pListViewLadderGroup = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewLadderGroup"));
    for (auto& entry : m_mapGroup) {
        const bool bChosen = entry.first == nGroup;
        UIHelper::setImageViewShaderEffect(entry.second, "ImageViewBg",
                                           bChosen ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
        if (!bChosen || !bJump || !pListViewLadderGroup) continue;
        // Centre the tab: its middle at the middle of the view, as a share of the scroll range.
        const float fInner = pListViewLadderGroup->getInnerContainerSize().width;
        const float fView = pListViewLadderGroup->getContentSize().width;
        const float fRange = fInner - fView;
        if (fRange <= 0) continue;
        const float fMiddle = entry.second->getPositionX() +
                              (0.5f - entry.second->getAnchorPoint().x) * entry.second->getContentSize().width;
        float fPercent = (fMiddle - fView / 2) / fRange * 100.0f;
        fPercent = fPercent < 0 ? 0 : (fPercent > 100 ? 100 : fPercent);
        pListViewLadderGroup->jumpToPercentHorizontal(fPercent);
    }
    CMsgGameLadder msg;
    CHECKF(msg.CreateMsg(MSG_LADDER_ACTION_QueryToplist, nGroup));
    NetworkServe::getInstance()->sendMsg(msg);
    m_nSelectGroup = nGroup;
    return true;
}

bool LayerLadderRank::updateLadderRankInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo) {
    auto* listViewRank = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewRank"));
    CHECKF(listViewRank);
    listViewRank->removeAllItems();
    m_vecRow = vecInfo;
    for (size_t i = 0; i < vecInfo.size(); ++i) {
        listViewRank->insertDefaultItem(static_cast<ssize_t>(i));
        ui::Widget* rankItem = listViewRank->getItem(static_cast<ssize_t>(i));
        CHECKC(rankItem);
        CHECKC(loadRankRow(rankItem, vecInfo[i]));
    }
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextNoneTips", listViewRank->getItems().empty()));
    return true;
}

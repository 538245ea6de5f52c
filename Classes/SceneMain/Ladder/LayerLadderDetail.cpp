#include "SceneMain/Ladder/LayerLadderDetail.h"

#include <cstring>
#include <string>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Ladder/LayerLadderDetailBuy.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kConfigLookCost = 56;
constexpr int kDefaultLookCost = 50;
constexpr int kTextNoFightScore = 199;
constexpr int kTextNoSeason = 219;
constexpr unsigned kBigTableType = 6000;
constexpr float kFormationScale = 0.65f;
constexpr float kFormationY = 30;
const Color4B kPriceShort(254, 66, 2, 255);
const Color4B kPriceNormal(219, 203, 167, 255);

bool canFight() {
    LadderMgr* pLadder = LadderMgr::getInstance();
    return pLadder->getLeftTime() > 0 && pLadder->getLadderStatus() == LADDER_STATUS_OPEN;
}
}  // namespace

int64_t LayerLadderDetail::s_i64LastHiddenMs = 0;
unsigned LayerLadderDetail::s_unLastCheckSecond = 0;

void LayerLadderDetail::resetClocks() {
    s_i64LastHiddenMs = 0;
    s_unLastCheckSecond = 0;
}

int LayerLadderDetail::getLookCost() {
    return ConstTableMgr::getInstance()->GetConfigData(kConfigLookCost, kDefaultLookCost);
}

LayerLadderDetail* LayerLadderDetail::createWithEnemyInfo(unsigned idUser) {
    auto* pLayer = new LayerLadderDetail();
    return finishCreate(pLayer, pLayer->initWithEnemyInfo(idUser));
}

bool LayerLadderDetail::initWithEnemyInfo(unsigned idUser) {
    CHECKF(LadderMgr::getInstance()->getEnemyInfo(idUser, m_stEnemyInfo));
    CHECKF(initPopupLayout("LayerLadderDetail", TOUCH_LAYER_POP_MODE_SCALE));
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setImageViewButtonListen(pRoot, "ImageViewFight", [this](Ref* p) { clickFight(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(pRoot, "ImageViewLook", [this](Ref* p) { clickLook(p); }, true,
                                              PRESS_EFFECT_SHRINK));

    CHECKF(UIHelper::setImageViewTexturePlist(pRoot, "ImageViewLadderGroup",
                                              getLadderIconFileName(m_stEnemyInfo.nLadderGroup)));
    CHECKF(WidgetGoods::addPortrait(UIHelper::seekNodeByName(pRoot, "LayoutLookface"), m_stEnemyInfo.lookface));

    const bool bRevealed = m_stEnemyInfo.nFlag >= 1;
    if (!bRevealed) {
        const int nCost = getLookCost();
        CHECKF(UIHelper::setDataText(pRoot, "TextCost", nCost));
        const bool bShort = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS) < nCost;
        CHECKF(UIHelper::setTextColor(pRoot, "TextCost", bShort ? kPriceShort : kPriceNormal));
    } else {
        CHECKF(queryEnemyDetailInfo(idUser));
    }
    CHECKF(UIHelper::setVisable(pRoot, "TextFightTips", bRevealed));
    CHECKF(UIHelper::setVisable(pRoot, "TextLookCostDetail", !bRevealed));
    CHECKF(UIHelper::setVisable(pRoot, "TextCost", !bRevealed));
    scheduleUpdate();
    return true;
}

bool LayerLadderDetail::queryEnemyDetailInfo(unsigned idTarget) {
    CHECKF(m_stEnemyInfo.nUserID == idTarget);
    if (m_stEnemyInfo.nFlag < 1) {
        ST_LADDER_FIGHTER_INFO stInfo{};
        CHECKF(LadderMgr::getInstance()->getEnemyInfo(idTarget, stInfo));
        CHECKF(stInfo.nFlag > 0);
        m_stEnemyInfo = stInfo;
    }
    const ST_LADDER_FIGHTER_INFO& st = m_stEnemyInfo;
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setStringText(pRoot, "TextName", std::string(st.szName, strnlen(st.szName, sizeof(st.szName)))));
    CHECKF(UIHelper::setStringText(pRoot, "TextScore", MoneyMgr::getBigForamt(st.nScore)));
    CHECKF(UIHelper::setDataText(pRoot, "TextDef", st.nDef));
    CHECKF(UIHelper::setDataText(pRoot, "TextDodge", st.nDodge));
    CHECKF(UIHelper::setDataText(pRoot, "TextKing", st.nKing));
    CHECKF(UIHelper::setDataText(pRoot, "TextLuck", st.nLuck));
    CHECKF(UIHelper::setDataText(pRoot, "TextAtk", st.nAtk));
    CHECKF(UIHelper::setVisable(pRoot, "TextFightTips", true));
    CHECKF(UIHelper::setVisable(pRoot, "TextLookCostDetail", false));
    CHECKF(UIHelper::setVisable(pRoot, "TextCost", false));
    CHECKF(UIHelper::setImageViewShaderEffect(pRoot, "ImageViewLook", MY_SHADER_EFFECT_BLACK_AND_WHITE));

    Node* targetLayout = UIHelper::seekNodeByName(pRoot, "LayoutFightGroup");
    CHECKF(targetLayout);
    for (int i = 1; i <= LADDER_FORMATION_COUNT; ++i) {
        Node* nodeSpine = UIHelper::seekNodeByName(targetLayout, "NodePos_" + std::to_string(i));
        CHECKF(nodeSpine);
        CHECKC(UIHelper::setVisable(nodeSpine, "Question", false));
        const unsigned c = static_cast<unsigned>(static_cast<uint16_t>(st.sFormation[i - 1]));
        if (c == 0) continue;
        const unsigned nSpineType = GetPokerSpineType(c, st.sSpineParam);
        CHECKC(nSpineType);
        CHECKC(UIHelper::setImageViewTexturePlist(nodeSpine, "ImageViewTable",
                                                  c < kBigTableType ? "res/Common/Table1.png" : "res/Common/Table2.png"));
        SpineModel* pSpineModel = SpineModel::createWithSpineType(nSpineType);
        CHECKF(pSpineModel);
        pSpineModel->setScale(pSpineModel->getInitScale() * kFormationScale);
        pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pSpineModel->setPosition(Vec2(0, kFormationY));
        nodeSpine->addChild(pSpineModel);
    }
    return true;
}

void LayerLadderDetail::clickLook(Ref*) {
    if (m_stEnemyInfo.nFlag >= 1) return;
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, getLookCost(), true)) return;
    LayerLadderDetailBuy* layer = LayerLadderDetailBuy::createWithTarget(m_stEnemyInfo.nUserID);
    CHECK(layer);
    CHECK(getParent());
    getParent()->addChild(layer);
}

void LayerLadderDetail::clickFight(Ref*) {
    if (!canFight()) {
        AddHint(ReadConfigText(kTextNoSeason), nullptr, false);
        return;
    }
    if (LadderMgr::getInstance()->getFightScore() == 0) {
        AddHint(ReadConfigText(kTextNoFightScore), nullptr, false);
        return;
    }
    CMsgGameLadder msg;
    CHECK(msg.CreateMsg(MSG_LADDER_ACTION_Fight, static_cast<int>(m_stEnemyInfo.nUserID)));
    NetworkServe::getInstance()->sendMsg(msg);
    removeFromParent();
}

void LayerLadderDetail::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    if (!isVisible() && !passInterval(s_i64LastHiddenMs, kHiddenRefreshMs)) return;
    const unsigned unNow = TimeGet(1);
    if (unNow == s_unLastCheckSecond) return;
    s_unLastCheckSecond = unNow;
    CHECK(UIHelper::setImageViewShaderEffect(m_pCsbWidget, "ImageViewFight",
                                             canFight() ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE));
}

/*
 * Builds a pop-up from one BATTLE_FIGHTER_INFO in a single pass and stores no record of it; the
 * fight button's callback has its own copy of the user id. The texts come first, then one animated
 * figure for each filled place of the fight group. A card without a spine type is passed over,
 * while a missing node or a figure that cannot be created makes the whole set-up fail.
 */
#include "SceneMain/LayerUserDetail.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "SceneBattle/LayerBattle.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Toplist/LayerToplistView.h"
#include "Spine/SpineModel.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr const char* kTableLow = "res/Common/Table1.png";
constexpr const char* kTableHigh = "res/Common/Table2.png";
}  // namespace

LayerUserDetail::~LayerUserDetail() = default;

LayerUserDetail* LayerUserDetail::createWithInfo(const BATTLE_FIGHTER_INFO& info) {
    auto* p = new (std::nothrow) LayerUserDetail();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithInfo(info));
}

bool LayerUserDetail::initWithInfo(const BATTLE_FIGHTER_INFO& info) {
    CHECKF(initPopupLayout("LayerUserDetail", TOUCH_LAYER_POP_MODE_SCALE));
    Node* pRoot = m_pCsbWidget;
    const uint32_t idUser = info.idUser;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewFight",
        [idUser](Ref*) {
            CMsgGameFriend msg;
            CHECK(msg.CreateOperationMsg(EMFA_FIGHT_FRIENDLY, static_cast<int>(idUser)));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_SHRINK));
    checkCanFight();

    CHECKF(UIHelper::setStringText(pRoot, "TextUserName", CNetMsg::GetFixedText(info.szName)));
    Node* pData = UIHelper::seekNodeByName(pRoot, "LayoutData");
    CHECKF(pData);
    CHECKF(UIHelper::setStringText(pData, "TextScore", MoneyMgr::getBigForamt(info.i64Score)));
    CHECKF(LayerBattle::showFighterAttrs(pData, info));

    Node* pGroup = UIHelper::seekNodeByName(pRoot, "LayoutFightGroup");
    CHECKF(pGroup);
    for (int i = 1; i <= BATTLE_MAX_FIGHTER_COUNT; ++i) {
        // The array counts from 0 and the nodes from 1, so idPokerType[0] stands on "NodePos_1". A
        // type of 0 is an empty place.
        const unsigned idType = info.idPokerType[i - 1];
        if (idType == 0) continue;
        const unsigned idSpine = GetPokerSpineType(idType, static_cast<int>(info.unSpineVariant));
        CHECKC(idSpine != 0);
        char szName[32];
        snprintf(szName, sizeof(szName), "NodePos_%d", i);
        Node* pPlace = UIHelper::seekNodeByName(pGroup, szName);
        CHECKF(pPlace);
        CHECKF(UIHelper::setImageViewTexturePlist(pPlace, "ImageViewTable", idType < kSecondTableFrom ? kTableLow : kTableHigh));
        SpineModel* pModel = SpineModel::createWithSpineType(idSpine, false, false);
        CHECKF(pModel);
        // Multiplied and not simply set, so a scale given at creation still counts: 0.8 would
        // become 0.52.
        pModel->setScale(pModel->getScale() * kFigureScale);
        pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pModel->setPosition(Vec2(0, kFigureLift));
        pPlace->addChild(pModel);
    }
    return true;
}

void LayerUserDetail::checkCanFight() {
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    // Without the leaderboard among the scene's children the panel keeps its full height and its
    // button.
    if (!dynamic_cast<LayerToplistView*>(pScene->getChildByName("LayerToplistView"))) return;
    Node* pFight = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewFight");
    Node* pBack = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBack");
    Node* pBack2 = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBack_2");
    Node* pTouch = getTouchNode();
    CHECK(pFight && pBack && pBack2 && pTouch);
    pFight->setVisible(false);
    const float fHeight = pFight->getContentSize().height;
    // The height comes off the current sizes, so a second call on the same layer would shrink it
    // again.
    for (Node* pNode : {pBack, pBack2, pTouch}) {
        const Size size = pNode->getContentSize();
        pNode->setContentSize(Size(size.width, size.height - fHeight));
    }
    // Children are placed from the bottom edge of their parent. Lowering them by the height just
    // removed keeps their distance to the top edge: with 500 cut to 440, a child at 450 moves to
    // 390 and is still 50 below the top.
    for (Node* pChild : pTouch->getChildren()) pChild->setPositionY(pChild->getPositionY() - fHeight);
}

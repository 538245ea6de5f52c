/*
 * Shows what a chapter needs to be opened beside the player's best score, and either starts the
 * exploration or leads to the card list. initWithOpenId fills the texts from the table row of the
 * given instance and keeps the outcome of the score comparison in m_bScoreEnough. clickOpen relies
 * on that flag and does not compare again, so it goes by the score at the time the dialog was
 * built.
 */
#include "SceneMain/Instance/LayerInstanceOpen.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/SceneMain.h"

using namespace engine;

namespace {
constexpr int kTextCannotExplore = 101;
constexpr USER_ATTR kAttrBestScore = 1;
}  // namespace

LayerInstanceOpen* LayerInstanceOpen::createWithOpenId(unsigned idOpenInstance) {
    auto* p = new (std::nothrow) LayerInstanceOpen();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithOpenId(idOpenInstance));
}

LayerInstanceOpen::~LayerInstanceOpen() = default;

bool LayerInstanceOpen::initWithOpenId(unsigned idOpenInstance) {
    CHECKF(idOpenInstance);
    m_idOpenInstance = idOpenInstance;
    m_bScoreEnough = true;
    CHECKF(initPopupLayout("LayerInstanceOpen", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOpen", [this](Ref* p) { clickOpen(p); }, true, 1));
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idOpenInstance);
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_instance, nKey));
    UIHelper::setStringText(m_pCsbWidget, "TextChapterName", pTables->GetStrSingle(CONST_TABLE_TYPE_instance, nKey, INSTANCE_DATA_CHAPTER_NAME));
    UIHelper::setStringText(m_pCsbWidget, "TextDetail", pTables->GetStrSingle(CONST_TABLE_TYPE_instance, nKey, INSTANCE_DATA_CHAPTER_DETAIL));
    const int64_t i64Best = UserAttrMgr::getInstance()->getAttr(kAttrBestScore);
    UIHelper::setStringText(m_pCsbWidget, "TextUserScore", MoneyMgr::getDivisionForamt(i64Best));
    const int64_t i64Need = pTables->GetDataSingle(CONST_TABLE_TYPE_instance, nKey, INSTANCE_DATA_OPEN_SCORE);
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextNeedScore", MoneyMgr::getDivisionForamt(i64Need)));
    // An equal score is enough: with 1000 needed, 1000 keeps the flag true, while 999 clears it
    // and turns the needed score red.
    if (i64Best < i64Need) {
        m_bScoreEnough = false;
        UIHelper::setTextColor(m_pCsbWidget, "TextNeedScore", Color4B(255, 0, 0, 255));
    }
    return true;
}

void LayerInstanceOpen::clickOpen(Ref*) {
    CHECK(m_idOpenInstance);
    if (!m_bScoreEnough) {
        // Too little score: the card level-up list, where the player can raise it.
        LayerPokerLevUpList* layer = LayerPokerLevUpList::create();
        // The new layer goes into this dialog's parent, so it is added while the dialog still has
        // one, and the dialog removes itself last.
        CHECK(layer && getParent());
        getParent()->addChild(layer);
        removeFromParent();
        return;
    }
    // Asked at the tap even though the map asks for ready chapters, because the answer may change
    // while the dialog is open and the map opens it for locked chapters without asking.
    if (!InstanceMgr::getInstance()->checkSearching(m_idOpenInstance)) {
        AddHint(ReadConfigText(kTextCannotExplore), nullptr, false);
        return;
    }
    CMsgGameInstanceInfo msg;
    CHECK(msg.CreateMsg(EMSGINSTANCEA_SEARCHING, EMSGINSTANCER_SUC, static_cast<int>(m_idOpenInstance)));
    NetworkServe::getInstance()->sendMsg(msg);
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    // The view changes as soon as the request is sent, without waiting for an answer.
    pScene->loadMainView("LayoutInstance", true);
    // The map may not be open, in which case there is nothing to remove. This dialog goes last, as
    // it may not outlive its own removal.
    if (auto* pMap = dynamic_cast<LayerTouchPriorityBase*>(pScene->getChildByName("LayerInstanceMap"))) pMap->removeFromParent();
    removeFromParent();
}

/*
 * Takes the server's card records and brings the card manager and the open card screens in line
 * with them. Each record is stored or deleted first and then offered to the main scene's children,
 * so a screen that refreshes finds the new data in PokerMgr. Without a main scene the manager is
 * still updated and the screen work is skipped.
 */
#include "Network/Poker/MsgGamePokerList.h"

#include <vector>

#include "Global/Check.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgListCount.h"
#include "Root.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/Poker/LayerPokerBase.h"
#include "SceneMain/Poker/LayerPokerDistractAbility.h"
#include "SceneMain/Poker/LayerPokerHeadInfo.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"

static_assert(offsetof(CMsgGamePokerList::MSG_Info, stPoker) == 4, "5200 records start at 4");
static_assert(sizeof(CMsgGamePokerList::MSG_Info) <= MAX_NETPACKSIZE, "5200 fits the buffer");

CMsgGamePokerList::CMsgGamePokerList() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5200;
    m_head.usSize = 4;
}

CMsgGamePokerList::~CMsgGamePokerList() = default;

void CMsgGamePokerList::Process() {
    const int nAction = m_pInfo->sAction;
    if (nAction < MSG_POKER_LIST_ACTION_all || nAction > MSG_POKER_LIST_ACTION_delete) {
        LOG_MSG("CMsgGamePokerList::Process error action[%d]", nAction);
        return;
    }
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stPoker), sizeof(MSG_POKER_INFO), m_pInfo->sCount);
    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    std::vector<int64_t> vecNew;
    for (unsigned i = 0; i < nCount; ++i) {
        // Records sit 36 bytes apart: the manager gets an aligned copy.
        alignas(8) const MSG_POKER_INFO stPoker = m_pInfo->stPoker[i];
        const int64_t idPoker = stPoker.idPoker;
        if (nAction == MSG_POKER_LIST_ACTION_delete) {
            // A deletion ends here for its record: no open layer is told about it.
            pPokerMgr->deletePoker(idPoker);
            continue;
        }
        CHECKC(pPokerMgr->updatePokerData(stPoker));
        if (nAction == MSG_POKER_LIST_ACTION_new)
            vecNew.push_back(idPoker);
        if (!pSceneMain) continue;
        // Every child of the main scene is offered the card, matched by class.
        for (engine::Node* pChild : pSceneMain->getChildren()) {
            // The tests are independent, not an else chain, because one child may match several of
            // these classes. The star-up layer redraws whatever card changed; the others are given
            // the id.
            if (auto* pPokerList = dynamic_cast<LayerPokerBase*>(pChild)) pPokerList->refreshPokerData(idPoker);
            if (auto* pLevUpList = dynamic_cast<LayerPokerLevUpList*>(pChild)) pLevUpList->updatePokerData(idPoker);
            if (auto* pUpStar = dynamic_cast<LayerPokerUpStar*>(pChild)) pUpStar->updateUI();
            if (auto* pHead = dynamic_cast<LayerPokerHeadInfo*>(pChild)) pHead->updateShow(idPoker);
            if (auto* pTransfer = dynamic_cast<LayerPokerDistractAbility*>(pChild)) pTransfer->refreshPokerData(idPoker);
        }
    }
    if (nAction == MSG_POKER_LIST_ACTION_new && pSceneMain) {
        // Built after the loop, so one award screen covers all the new ids, and the child list is
        // not changed while it is being walked.
        LayerPokerAward* pLayerAward = LayerPokerAward::createWithVecPokerID(vecNew);
        CHECK(pLayerAward);
        pSceneMain->addChild(pLayerAward);
    }
}

/*
 * Builds bag requests and applies the server's item replies to ItemMgr. CreateMsgItem fills the
 * 24-byte head without records. Process chooses by action: records are added or deleted one by
 * one, a use reply schedules the release of the use lock, and a successful expansion enlarges the
 * bag. Both directions work on the packet buffer through m_pInfo, bound in the constructor.
 */
#include "Network/Common/MsgGameItem.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/ItemMgr.h"
#include "Network/Common/MsgListCount.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"

static_assert(offsetof(CMsgGameItem::MSG_Info, stItem) == 24, "5108 records start at 24");
static_assert(sizeof(CMsgGameItem::MSG_Info) <= MAX_NETPACKSIZE, "5108 fits the buffer");

namespace {
// The head alone, 2 + 2 + 4 + 8 + 4 + 2 + 2 bytes, so a request ends exactly where the records
// would start.
constexpr unsigned short kRequestSize = 24;
constexpr int kTextFailed = 79;
constexpr int kTextBagFull = 81;

}  // namespace

CMsgGameItem::CMsgGameItem() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5108;
    m_head.usSize = kRequestSize;
}

CMsgGameItem::~CMsgGameItem() = default;

bool CMsgGameItem::CreateMsgItem(MSG_ITEM_ACTION eAction, MSG_ITEM_RESULT eResult, unsigned unParam,
                                 int64_t i64Param, int nParam) {
    Init();
    m_head.usType = 5108;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->sResult = static_cast<int16_t>(eResult);
    m_pInfo->unParam = unParam;
    m_pInfo->i64Param = i64Param;
    m_pInfo->nParam = nParam;
    m_pInfo->sCount = 0;
    return true;
}

void CMsgGameItem::Process() {
    ItemMgr* pItemMgr = ItemMgr::getInstance();
    switch (m_pInfo->sAction) {
        case MSG_ITEM_ACTION_ADD:
        case MSG_ITEM_ACTION_UPDATE: {
            const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stItem), sizeof(ITEM_INFO), m_pInfo->sCount);
            // A record the bag refuses (id 0, an id already held) is logged there; the rest go on.
            for (unsigned i = 0; i < nCount; ++i) {
                // Records sit 20 bytes apart: the bag gets an aligned copy, whose id it may bind by reference.
                alignas(8) const ITEM_INFO stItem = m_pInfo->stItem[i];
                pItemMgr->addItem(stItem);
            }
            break;
        }
        case MSG_ITEM_ACTION_DEL: {
            // The claimed count is held to what the body contains: 64 bytes leave 40 after the
            // head, two records of 20, so a claim of 3 gives 2.
            const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stItem), sizeof(ITEM_INFO), m_pInfo->sCount);
            // The whole 64-bit id: two items may share the low 32 bits.
            for (unsigned i = 0; i < nCount; ++i) pItemMgr->delItem(m_pInfo->stItem[i].i64ID);
            break;
        }
        case MSG_ITEM_ACTION_USE: {
            SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
            // The callback captures nothing and fetches the manager when it fires, so it does not
            // depend on this message still existing. Without a main scene nothing is scheduled and
            // the lock keeps its state.
            if (pSceneMain)
                pSceneMain->scheduleOnce([](float) { ItemMgr::getInstance()->setLockUse(false); }, kUnlockUseDelay,
                                         "unlock item lock");
            break;
        }
        case MSG_ITEM_ACTION_EXPANSION:
            if (m_pInfo->sResult == MSG_ITEM_RESULT_SUCC) pItemMgr->expansionPackage();
            break;
        case MSG_ITEM_ACTION_FULL:
            AddConfigTextHint(kTextBagFull);
            break;
        default:
            break;
    }
    // Tested after the switch, for whatever action came: a full-bag reply with result 1 shows text
    // 81 and then text 79.
    if (m_pInfo->sResult == MSG_ITEM_RESULT_FAIL) AddConfigTextHint(kTextFailed);
}

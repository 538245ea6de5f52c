/*
 * Turns a received 5103 body into what the player sees. The action decides how the bytes from
 * offset 4 on are read, because the record list and the purchase record share a union. Credited
 * amounts go straight to the root object's hint queue, while a finished purchase first looks up
 * its package to choose the text.
 */
#include "Network/Money/MsgGameMoneyHint.h"

#include <climits>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgListCount.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopRmb.h"

static_assert(sizeof(CMsgGameMoneyHint::MONEY_HINT_INFO) == 12, "5103 record size");
static_assert(sizeof(CMsgGameMoneyHint::MSG_Info) <= MAX_NETPACKSIZE, "5103 fits the buffer");

namespace {
constexpr int kPayMonthCard = 8;  // pay_config.csv column month_card
constexpr int kTextPayDone = 210;
constexpr int kTextMonthCardDone = 211;

}  // namespace

CMsgGameMoneyHint::CMsgGameMoneyHint() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5103;
    m_head.usSize = 4;
}

CMsgGameMoneyHint::~CMsgGameMoneyHint() = default;

void CMsgGameMoneyHint::Process() {
    switch (m_pInfo->sAction) {
        case MSG_MONEY_HINT_ACTION_CREDITED: {
            // The count on the wire is signed, so the loop runs on what GetListCount() returns.
            // The array itself has room for 85 records: (1024 - 4) / 12, rounded down.
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_Info, stHint), sizeof(MONEY_HINT_INFO), m_pInfo->sCount);
            // Queued as client events; the root object shows one per frame (MoneyAddHint).
            for (unsigned i = 0; i < nCount; ++i)
                Root::getInstance()->pushMoneyHint(m_pInfo->stHint[i].nMoneyType, m_pInfo->stHint[i].i64Amount);
            break;
        }
        case MSG_MONEY_HINT_ACTION_PAY_DONE:
            processPayDone();
            break;
        default:
            break;
    }
}

void CMsgGameMoneyHint::processPayDone() {
    const uint32_t idPay = m_pInfo->stPay.idPay;
    const int64_t i64Vas = m_pInfo->stPay.i64Vas;
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A package the table does not know still completed: it is shown as a plain purchase.
    bool bMonthCard = false;
    // The table takes an int key, so the range test comes first: an id above INT_MAX would turn
    // negative in the cast.
    IF_OK(idPay <= INT_MAX && pTables->IsExistSingle(CONST_TABLE_TYPE_pay_config, static_cast<int>(idPay))) {
        bMonthCard = pTables->GetDataSingle(CONST_TABLE_TYPE_pay_config, static_cast<int>(idPay), kPayMonthCard) > 0;
    }
    if (bMonthCard) {
        // A month card ends here, without the currency hint or the shop update below.
        AddConfigTextHint(kTextMonthCardDone);
        return;
    }
    AddConfigTextHint(kTextPayDone);
    Root::getInstance()->pushMoneyHint(USER_MONEY_TYPE_VAS, i64Vas);
    if (auto* pShop = SceneMain::findOpenLayer<LayerShopRmb>("LayerShopRmb")) pShop->updateGoodInfo(idPay);
}

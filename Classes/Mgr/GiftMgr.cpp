/*
 * Keeps the mailbox's gifts in arrival order and decides whether one can be taken, by comparing
 * its count with the free card or bag room. Gifts are found by id with a linear search that stops
 * at the first match. A taken gift only has its flag raised; its row stays until it is deleted,
 * trimmed or cleared, and the mailbox dot reads the same flag.
 */
#include "Mgr/GiftMgr.h"

#include <algorithm>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/ListBound.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/SceneMain.h"

namespace {
GiftMgr* g_pGiftMgr = nullptr;

constexpr int kTextCardsFull = 70;
constexpr int kTextBagFull = 81;
constexpr int kTextTaken = 168;
}  // namespace

GiftMgr* GiftMgr::getInstance() {
    if (!g_pGiftMgr) g_pGiftMgr = new GiftMgr();
    return g_pGiftMgr;
}

void GiftMgr::destroyInstance() { engine::safeRelease(g_pGiftMgr); }

GiftMgr::~GiftMgr() = default;

// Duplicate ids are not filtered: lookups then see the older row only, while delGet removes both.
void GiftMgr::addInfo(const GIFT_INFO& info) {
    m_vecGift.push_back(info);
    list_bound::trimOldest(m_vecGift, list_bound::defaultRows(), "gifts");
}

// The pointer leads into the vector, so it must not be kept across an add, a delete or a clear.
const GIFT_INFO* GiftMgr::findGift(int64_t idGift) const {
    auto iter = std::find_if(m_vecGift.begin(), m_vecGift.end(),
                             [idGift](const GIFT_INFO& info) { return info.idGift == idGift; });
    return iter == m_vecGift.end() ? nullptr : &*iter;
}

void GiftMgr::notifyGetGift(int64_t idGift) {
    auto iter = std::find_if(m_vecGift.begin(), m_vecGift.end(),
                             [idGift](const GIFT_INFO& info) { return info.idGift == idGift; });
    // The flag is raised before the open mailbox sorts, so the sorting can already see the gift as
    // taken.
    if (iter != m_vecGift.end()) iter->nGetFlag = 1;
    if (auto* pLayer = SceneMain::findOpenLayer<LayerMail>("LayerMail")) pLayer->sortGiftList(idGift);
}

bool GiftMgr::isGet(int64_t idGift) const {
    const GIFT_INFO* pGift = findGift(idGift);
    return pGift && pGift->nGetFlag > 0;
}

bool GiftMgr::isCanGet(int64_t idGift) const {
    const GIFT_INFO* pGift = findGift(idGift);
    if (!pGift) return false;
    if (pGift->nGetFlag > 0) {
        AddConfigTextHint(kTextTaken);
        return false;
    }
    const int64_t i64Count = pGift->i64Count;
    switch (getUserThingType(pGift->nGiftType)) {
        case E_USER_THING_TYPE_POKER: {
            // A count of 0 or less needs no room. Otherwise the whole count must fit: with 95 of
            // 100 cards held, 5 pass and 6 bring the hint.
            if (i64Count <= 0) return true;
            const PokerMgr* pPoker = PokerMgr::getInstance();
            if (i64Count <= static_cast<int64_t>(pPoker->getPokerCountMax()) - pPoker->getPokerCount()) return true;
            AddConfigTextHint(kTextCardsFull);
            return false;
        }
        case E_USER_THING_TYPE_ITEM:
            if (i64Count <= 0 || i64Count <= ItemMgr::getInstance()->getLeftPackageSize()) return true;
            AddConfigTextHint(kTextBagFull);
            return false;
        // Other kinds of award have no room check here.
        default:
            return true;
    }
}

void GiftMgr::delGet(int64_t idGift) {
    m_vecGift.erase(std::remove_if(m_vecGift.begin(), m_vecGift.end(),
                                   [idGift](const GIFT_INFO& info) { return info.idGift == idGift; }),
                    m_vecGift.end());
}

bool GiftMgr::getGiftGreenTips() const {
    return std::any_of(m_vecGift.begin(), m_vecGift.end(), [](const GIFT_INFO& info) { return info.nGetFlag == 0; });
}

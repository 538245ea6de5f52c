/*
 * Lists shop goods by type from the constant table, holds the layout node the goods size is
 * measured from, and tracks the current black shop offer. endBlackQuery stores the offer id and
 * its last reset time, then refreshes the open layer or adds a new one. Later calls depend on that
 * state: the countdown starts from the stored time, and endBlackExchange compares its id with the
 * stored one.
 */
#include "Mgr/ShopMgr.h"

#include <algorithm>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

using namespace engine;

namespace {
ShopMgr* g_pShopMgr = nullptr;

constexpr int kColShopType = 1;  // shop_goods.csv
// 43200 seconds is 12 hours, the span counted from the last reset.
constexpr int64_t kBlackResetSeconds = 43200;
constexpr EUSERMASKTYPE kBlackMaskType = 1;
constexpr uint32_t kBlackMaskKey = 10002;
constexpr unsigned int kGuideBlackShop = 29001;
}  // namespace

ShopMgr* ShopMgr::getInstance() {
    if (!g_pShopMgr) g_pShopMgr = new ShopMgr();
    return g_pShopMgr;
}

void ShopMgr::destroyInstance() { engine::safeRelease(g_pShopMgr); }

ShopMgr::ShopMgr() {
    m_pGoodsCsbNode = CSLoader::createNode("NodeGoods.csb");
    CHECK(m_pGoodsCsbNode);
    // The manager keeps its own reference for its whole lifetime; the destructor gives it back.
    m_pGoodsCsbNode->retain();
}

ShopMgr::~ShopMgr() { engine::safeRelease(m_pGoodsCsbNode); }

// Empties vecKey first and returns true even without a table, so callers must test the vector to
// detect no goods.
bool ShopMgr::getShopGoodsList(E_SHOP_TYPE eShopType, std::vector<int64_t>& vecKey) const {
    vecKey.clear();
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    std::vector<int64_t> vecAll;
    if (!pTables->EnumKey(CONST_TABLE_TYPE_shop_goods, vecAll)) return true;  // no goods table: no goods
    for (int64_t i64Key : vecAll)
        if (pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, static_cast<int>(i64Key), kColShopType) == eShopType)
            vecKey.push_back(i64Key);
    return true;
}

Size ShopMgr::getGoodsSize() const {
    Node* pLayout = m_pGoodsCsbNode ? m_pGoodsCsbNode->getChildByName("Layout") : nullptr;
    return pLayout ? pLayout->getContentSize() : Size();
}

int ShopMgr::getBlackResetLeftTime() const {
    // Widened to 64 bits before adding. With a last reset of 1000000, heartbeat 1040000 leaves
    // 3200 seconds; 1050000 gives -6800, returned as 0.
    const int64_t i64Left =
        static_cast<int64_t>(m_nBlackLastResetTime) + kBlackResetSeconds - LoginMgr::getInstance()->getHeartbeat();
    return static_cast<int>(std::max<int64_t>(0, i64Left));
}

bool ShopMgr::checkBlackAward(SHOP_BLACK_AWARD_TYPE eType) const {
    return MaskDataMgr::getInstance()->ChkUserMaskData(kBlackMaskType, kBlackMaskKey, eType);
}

void ShopMgr::endBlackQuery(uint32_t idBlack, int nBlackLastResetTime) {
    CHECK(idBlack);
    CHECK(nBlackLastResetTime);
    // Stored before either loadGoods call, so getBlackResetLeftTime already answers for the new
    // offer.
    m_idBlack = idBlack;
    m_nBlackLastResetTime = nBlackLastResetTime;
    if (auto* pOpen = SceneMain::findOpenLayer<LayerShopBlack>("LayerShopBlack")) {
        pOpen->loadGoods();
    } else {
        SceneMain* pScene = SceneMain::getRegistered();
        CHECK(pScene);
        LayerShopBlack* layerShopBlack = LayerShopBlack::create();
        CHECK(layerShopBlack);
        pScene->addChild(layerShopBlack);
        layerShopBlack->loadGoods();
    }
    GuideMgr::getInstance()->addGuide(kGuideBlackShop);
}

void ShopMgr::endBlackExchange(uint32_t idBlack, SHOP_BLACK_AWARD_TYPE eType) {
    CHECK(idBlack == m_idBlack);
    if (auto* pOpen = SceneMain::findOpenLayer<LayerShopBlack>("LayerShopBlack")) pOpen->updateAward(eType);
}

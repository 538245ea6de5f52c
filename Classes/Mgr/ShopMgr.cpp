#include "Mgr/ShopMgr.h"

#include "Global/Check.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

namespace {
ShopMgr* g_pShopMgr = nullptr;
}  // namespace

ShopMgr* ShopMgr::getInstance() {
    if (!g_pShopMgr) g_pShopMgr = new ShopMgr();
    return g_pShopMgr;
}

void ShopMgr::destroyInstance() { engine::safeRelease(g_pShopMgr); }

ShopMgr::ShopMgr() {
    m_pGoodsCsbNode = engine::CSLoader::createNode("NodeGoods.csb");
    CHECK(m_pGoodsCsbNode);
    m_pGoodsCsbNode->retain();
}

ShopMgr::~ShopMgr() { engine::safeRelease(m_pGoodsCsbNode); }

engine::Size ShopMgr::getGoodsSize() const {
    if (!m_pGoodsCsbNode) return engine::Size();
    engine::Node* pLayout = m_pGoodsCsbNode->getChildByName("Layout");
    return pLayout ? pLayout->getContentSize() : engine::Size();
}

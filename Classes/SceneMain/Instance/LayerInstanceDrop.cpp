/*
 * Builds a popup that shows what one instance can drop as a row of goods icons. initWithDropInfo
 * loads the layout first, because the holders are looked up inside m_pCsbWidget, then takes one
 * goods type for each holder from the instance table.
 */
#include "SceneMain/Instance/LayerInstanceDrop.h"

#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NodeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "SceneMain/WidgetGoods.h"

using namespace engine;

LayerInstanceDrop* LayerInstanceDrop::createWithDropInfo(unsigned idInstance) {
    auto* p = new (std::nothrow) LayerInstanceDrop();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithDropInfo(idInstance));
}

LayerInstanceDrop::~LayerInstanceDrop() = default;

bool LayerInstanceDrop::initWithDropInfo(unsigned idInstance) {
    CHECKF(idInstance);
    CHECKF(initPopupLayout("LayerInstanceDrop", TOUCH_LAYER_POP_MODE_SCALE));
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // i starts at 1 to match the node names, LayoutGoods_1 to LayoutGoods_3, so the column offset
    // has to use i - 1.
    for (int i = 1; i <= kDropCount; ++i) {
        Node* pHolder = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutGoods_" + std::to_string(i));
        CHECKC(pHolder);
        // Columns 17, 19 and 21: the three drops.
        const int nColumn = INSTANCE_DATA_DROP_POKER_TYPE1 + 2 * (i - 1);
        const int nGoods = static_cast<int>(pTables->GetDataSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance), nColumn));
        // Only a goods type is read from the table, so the count is passed as 0.
        WidgetGoods* pGoods = WidgetGoods::create(nGoods, 0, true, true, false, false);
        CHECKC(pGoods);
        CHECKC(NodeHelper::addChildCentred(pHolder, pGoods));
    }
    return true;
}

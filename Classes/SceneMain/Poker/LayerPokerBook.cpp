#include "SceneMain/Poker/LayerPokerBook.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"

LayerPokerBook* LayerPokerBook::createWithPokerType(uint32_t idPokerType, bool bRecall) {
    LayerPokerBook* pLayer = new (std::nothrow) LayerPokerBook();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPokerType(idPokerType, bRecall));
}

bool LayerPokerBook::initWithPokerType(uint32_t idPokerType, bool bRecall) {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(idPokerType);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, nType));
    m_idPokerType = idPokerType;
    CHECKF(initPopupLayout("LayerPokerBook", TOUCH_LAYER_POP_MODE_SCALE));
    UIHelper::setStringText(m_pCsbWidget, "LayoutDetail", "TextTitleName",
                            pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_name));
    UIHelper::setStringText(m_pCsbWidget, "LayoutDetail", "TextTitleSlogan",
                            pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_slogan));
    UIHelper::setVisable(m_pCsbWidget, "LayoutRecall", bRecall);
    return true;
}

void LayerPokerBook::updateName() {
    if (m_idPokerType != BOSS_POKER_TYPE) return;
    UIHelper::setStringText(m_pCsbWidget, "LayoutDetail", "TextTitleName",
                            LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName));
}

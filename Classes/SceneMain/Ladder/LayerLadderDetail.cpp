#include "SceneMain/Ladder/LayerLadderDetail.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerLadderDetail* LayerLadderDetail::create(uint32_t idUser) { return CreateAutoreleased<LayerLadderDetail>(idUser); }

bool LayerLadderDetail::init(uint32_t idUser) {
    CHECKF(Layer::init());
    setName("LayerLadderDetail");
    m_idUser = idUser;
    LadderMgr::getInstance()->getEnemyInfo(idUser, m_stInfo);
    return true;
}

void LayerLadderDetail::queryEnemyDetailInfo(uint32_t idUser) {
    if (idUser != m_idUser) return;
    LadderMgr::getInstance()->getEnemyInfo(idUser, m_stInfo);
}

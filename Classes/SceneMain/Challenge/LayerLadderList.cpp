#include "SceneMain/Challenge/LayerLadderList.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerLadderList* LayerLadderList::create() { return CreateAutoreleased<LayerLadderList>(); }

bool LayerLadderList::init() {
    CHECKF(Layer::init());
    setName("LayerLadderList");
    return true;
}

void LayerLadderList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

void LayerLadderList::updateListInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo) {
    const size_t nShown = vecInfo.size() < kShownEnemies ? vecInfo.size() : kShownEnemies;
    m_vecEnemy.assign(vecInfo.begin(), vecInfo.begin() + static_cast<std::ptrdiff_t>(nShown));
}

#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerLadderUpdateGroup* LayerLadderUpdateGroup::createWithLadderInfo(int nOldGroup, int nNewGroup) {
    return CreateAutoreleased<LayerLadderUpdateGroup>(nOldGroup, nNewGroup);
}

bool LayerLadderUpdateGroup::init(int nOldGroup, int nNewGroup) {
    CHECKF(Layer::init());
    setName("LayerLadderUpdateGroup");
    m_nOldGroup = nOldGroup;
    m_nNewGroup = nNewGroup;
    return true;
}

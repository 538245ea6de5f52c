#include "SceneMain/Ladder/LayerLadderLog.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerLadderLog* LayerLadderLog::create() { return CreateAutoreleased<LayerLadderLog>(); }

bool LayerLadderLog::init() {
    CHECKF(Layer::init());
    setName("LayerLadderLog");
    return true;
}

void LayerLadderLog::LoadLogInfo(const std::vector<ST_LADDER_HISTORY_INFO>& vecInfo) {
    m_vecRow.insert(m_vecRow.end(), vecInfo.begin(), vecInfo.end());
}

#include "SceneMain/Challenge/LayerChallengeWorldRank.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerChallengeWorldRank* LayerChallengeWorldRank::create() { return CreateAutoreleased<LayerChallengeWorldRank>(); }

bool LayerChallengeWorldRank::init() {
    CHECKF(Layer::init());
    setName("LayerChallengeWorldRank");
    return true;
}

void LayerChallengeWorldRank::updateWorldRankInfo(const std::vector<CHALLENGER_INFO>& vecInfo) {
    m_vecRow = vecInfo;
}

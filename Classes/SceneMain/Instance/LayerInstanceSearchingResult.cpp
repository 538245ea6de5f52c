#include "SceneMain/Instance/LayerInstanceSearchingResult.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerInstanceSearchingResult* LayerInstanceSearchingResult::create() {
    return CreateAutoreleased<LayerInstanceSearchingResult>();
}

bool LayerInstanceSearchingResult::init() {
    CHECKF(Layer::init());
    setName("LayerInstanceSearchingResult");
    return true;
}

bool LayerInstanceSearchingResult::loadAwardList(const std::vector<ST_AWARD_INFO>& vecInfo) {
    CHECKF(!vecInfo.empty());
    m_vecAward = vecInfo;
    return true;
}

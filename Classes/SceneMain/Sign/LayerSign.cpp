#include "SceneMain/Sign/LayerSign.h"

#include "Global/Check.h"

void LayerSign::loadSignInfo() { LOG_MSG("LayerSign::loadSignInfo"); }

void LayerSign::updateSign() { LOG_MSG("LayerSign::updateSign"); }

void LayerSign::loadBlessInfo() { LOG_MSG("LayerSign::loadBlessInfo"); }

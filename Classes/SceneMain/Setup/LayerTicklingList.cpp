#include "SceneMain/Setup/LayerTicklingList.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerTicklingList* LayerTicklingList::create() { return CreateAutoreleased<LayerTicklingList>(); }

bool LayerTicklingList::init() { return initPopupLayout("LayerTicklingList", TOUCH_LAYER_POP_MODE_LEFT); }

// The rows come with the list's own layout.
void LayerTicklingList::newTicking(const TICKLING_INFO& info) {
    LOG_MSG("LayerTicklingList::newTicking [%lld]", static_cast<long long>(info.idTickling));
}

void LayerTicklingList::askTicking(const TICKLING_INFO& info) {
    LOG_MSG("LayerTicklingList::askTicking [%lld]", static_cast<long long>(info.idTickling));
}

void LayerTicklingList::viewTicking(const TICKLING_INFO& info) {
    LOG_MSG("LayerTicklingList::viewTicking [%lld]", static_cast<long long>(info.idTickling));
}

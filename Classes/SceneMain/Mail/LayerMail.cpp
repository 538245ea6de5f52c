#include "SceneMain/Mail/LayerMail.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerMail* LayerMail::create() { return CreateAutoreleased<LayerMail>(); }

bool LayerMail::init() { return initPopupLayout("LayerMail", TOUCH_LAYER_POP_MODE_LEFT); }

void LayerMail::sortGiftList(int64_t idGift) {
    LOG_MSG("LayerMail::sortGiftList [%lld]", static_cast<long long>(idGift));
}

void LayerMail::sortMailList(int64_t idMail) {
    LOG_MSG("LayerMail::sortMailList [%lld]", static_cast<long long>(idMail));
}

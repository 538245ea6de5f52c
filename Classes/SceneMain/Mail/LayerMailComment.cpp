#include "SceneMain/Mail/LayerMailComment.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerMailComment* LayerMailComment::createWithId(unsigned idMail) { return CreateAutoreleased<LayerMailComment>(idMail); }

bool LayerMailComment::init(unsigned idMail) {
    CHECKF(Layer::init());
    CHECKF(idMail);
    setName("LayerMailComment");
    m_idMail = idMail;
    return true;
}

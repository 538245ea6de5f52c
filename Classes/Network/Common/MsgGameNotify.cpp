/*
 * Finds the main bar through the registered scene and gives it the notice's text and type.
 */
#include "Network/Common/MsgGameNotify.h"

#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"

static_assert(sizeof(CMsgGameNotify::MSG_Info) == 512, "5018 body");

CMsgGameNotify::CMsgGameNotify() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5018;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameNotify::~CMsgGameNotify() = default;

void CMsgGameNotify::Process() {
    SceneMain* pSceneMain = SceneMain::getRegistered();
    LayerMain* pLayerMain = pSceneMain ? pSceneMain->getLayerMain() : nullptr;
    if (!pLayerMain) return;
    // A text that fills its field has no terminator of its own.
    const std::string strText = GetFixedText(m_pInfo->szText);
    // The type sits at 508, behind the text. A body shorter than 512 bytes does not hold it whole,
    // so 0 is used instead of whatever the buffer has there.
    const int32_t nType = GetSize() >= sizeof(MSG_Info) ? m_pInfo->nType : 0;
    pLayerMain->pushNotify(strText.c_str(), nType);
}

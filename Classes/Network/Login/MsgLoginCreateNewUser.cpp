/*
 * Sends a request to create a role and handles the reply, which uses the same 116-byte body. On
 * success Process stores the new role's data, closes the loading layer and at once sends a 1002
 * message that chooses the role. On refusal it stops before any of that.
 */
#include "Network/Login/MsgLoginCreateNewUser.h"

#include <cstring>

#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Login/MsgLoginAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneLogin/LayerCreateNew.h"
#include "SceneLogin/SceneLogin.h"

// Two texts and five 32-bit fields: 64 + 32 + 20 = 116.
static_assert(sizeof(CMsgLoginCreateNewUser::MSG_Info) == 116, "1004 body size");

CMsgLoginCreateNewUser::CMsgLoginCreateNewUser() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1004;
    m_head.usSize = 116;
}

CMsgLoginCreateNewUser::~CMsgLoginCreateNewUser() = default;

bool CMsgLoginCreateNewUser::createCreateNewPlayer(const char* pszPollCode, const char* pszName, int nLookface,
                                                   int nJob) {
    CHECKF(pszPollCode);
    CHECKF(pszName);
    // Comes after the null checks, so a refused call leaves the body as it was; nData and nUserID
    // stay 0 in the request.
    memset(m_pInfo, 0, sizeof(MSG_Info));
    SafeCopy(m_pInfo->szPollCode, pszPollCode, sizeof(m_pInfo->szPollCode));
    SafeCopy(m_pInfo->szName, pszName, sizeof(m_pInfo->szName));
    m_pInfo->nLookface = nLookface;
    m_pInfo->nJob = nJob;
    m_pInfo->nResult = 0;
    m_head.usType = 1004;
    m_head.usSize = sizeof(MSG_Info);
    return true;
}

void CMsgLoginCreateNewUser::Process() {
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    // The busy indicator goes, and a refusal is shown, by the creation screen's own rule.
    if (!LayerCreateNew::processCreateResult(m_pInfo->nResult)) return;

    // The role is stored before the scene is checked, so its data is kept even if there is no
    // login scene.
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryDataAttr(106, m_pInfo->nData);
    pLogic->SetMemoryDataAttr(107, m_pInfo->nLookface);
    pLogic->SetMemoryDataAttr(101, m_pInfo->nUserID);
    pLogic->SetMemoryStringAttr(LOGIC_STRING_UserName, GetFixedText(m_pInfo->szName));

    CHECK(sceneLogin);
    sceneLogin->popLayerLoad();
    CMsgLoginAction msg;
    // A success reply with user id 0 fails here, and no choice is sent.
    CHECK(msg.CreateChooseUser(m_pInfo->nUserID));
    NetworkServe::getInstance()->sendMsg(msg);
}

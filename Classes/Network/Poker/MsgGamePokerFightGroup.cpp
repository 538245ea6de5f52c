#include "Network/Poker/MsgGamePokerFightGroup.h"

#include "Global/Check.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"

static_assert(sizeof(CMsgGamePokerFightGroup::MSG_Info) == 188, "5204 body is 188 bytes");

CMsgGamePokerFightGroup::CMsgGamePokerFightGroup() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5204;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGamePokerFightGroup::~CMsgGamePokerFightGroup() = default;

bool CMsgGamePokerFightGroup::CreateMsg(EMSGPOKERFIGHTGROUPACTION eAction, unsigned unUserId) {
    Init();
    m_head.usType = 5204;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->nAction = eAction;
    m_pInfo->idUser = unUserId;
    return true;
}

void CMsgGamePokerFightGroup::Process() {
    SceneMain* sceneMain = Root::getInstance()->getSceneMain();
    CHECK(sceneMain);
    // LayerUserDetail::createWithInfo(the fighter record) is added to sceneMain here once the
    // detail screen exists (CHECK layerUserDetail when it cannot be made).
}

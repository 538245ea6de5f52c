/*
 * Renames the player or the current fight group. CreateBase fills the request; Process takes the
 * name from the answer and, for the player, stores it in LogicDataMgr, refreshes the open pages
 * and closes the pop-up. A failed rename leaves the stored name alone. A fight group name goes to
 * PokerMgr.
 */
#include "Network/Common/MsgGameAlterName.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/LayerAlterUserName.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/SceneMain.h"

static_assert(sizeof(CMsgGameAlterName::MSG_Info) == 36, "5122 body");

namespace {
constexpr short kActionRenamePlayer = 1;
// The group request is sent as action 2, but only the answer 3 is handled in Process.
constexpr short kActionFightGroupName = 3;
constexpr int kTextRenamed = 194;
constexpr int kTextRenameFailed = 218;

}  // namespace

CMsgGameAlterName::CMsgGameAlterName() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5122;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameAlterName::~CMsgGameAlterName() = default;

// The head and action are filled before the name is tried, so the message is fit to send only when
// this returns true.
bool CMsgGameAlterName::CreateBase(short sAction, const char* pszName) {
    Init();
    m_head.usType = 5122;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = 0;
    // A name that does not fit is refused; its cut never splits a character either.
    return SafeCopyUtf8(m_pInfo->szName, pszName, sizeof(m_pInfo->szName));
}

void CMsgGameAlterName::Process() {
    const std::string strName = GetFixedText(m_pInfo->szName);
    switch (m_pInfo->sAction) {
        case kActionRenamePlayer: {
            LogicDataMgr* pLogic = LogicDataMgr::getInstance();
            // The comparison needs the old name, so it has to run before the new one is stored; an
            // answer with the same name counts as a failure.
            if (m_pInfo->sResult != 0 || strName == pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName)) {
                AddConfigTextHint(kTextRenameFailed);
                // The pop-up stays and may send again.
                if (auto* pRename = SceneMain::findOpenLayer<LayerAlterUserName>("LayerAlterUserName"))
                    pRename->endWaiting();
                break;
            }
            AddConfigTextHint(kTextRenamed);
            // Stored before the scene is looked up, so the name is kept even when no scene is
            // registered.
            pLogic->SetMemoryStringAttr(LOGIC_STRING_UserName, strName);
            SceneMain* sceneMain = SceneMain::getRegistered();
            CHECK(sceneMain);
            // The leader's page and the card list show the new name; the rename pop-up closes.
            if (auto* pBook = dynamic_cast<LayerPokerBook*>(sceneMain->getChildByName("LayerPokerBook")))
                pBook->updateName();
            if (auto* pList = dynamic_cast<LayerMyPoker*>(sceneMain->getChildByName("LayerMyPoker")))
                pList->updateName();
            // A pop-up that is already gone gives null and is skipped.
            engine::Node* pRename = sceneMain->getChildByName("LayerAlterUserName");
            if (pRename) pRename->removeFromParent();
            break;
        }
        case kActionFightGroupName:
            PokerMgr::getInstance()->setFightGroupName(strName);
            PokerMgr::getInstance()->updateFightGroupName();
            break;
        default:
            break;
    }
}
